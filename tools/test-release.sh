#!/usr/bin/env bash
# The release check:
#  1. a release built from a copy of the tree in a folder of its own, under
#     another umask, locale and time zone, is byte for byte the release
#     collected from the test command's own Windows builds (build/win64,
#     build/win32: another folder, another time); diffoscope shows what
#     differs when a file does;
#  2. the same release signed with a throw-away certificate authority and
#     code-signing certificate made here passes `osslsigncode verify` against
#     that authority, file by file, and its SHA256SUMS checks;
#  3. a signed file changed by one byte fails both checks.
#
# usage: tools/test-release.sh [--jobs N]
# Without the test builds (build/win64, build/win32 configured) the second
# release is built from a second copy of the tree instead. Everything is
# written under build/release-test; it is removed when the check passes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
[ "${1:-}" = --jobs ] && jobs=$2
test_dir=$root/build/release-test
rm -rf "$test_dir"
mkdir -p "$test_dir"
release=("$root/tools/release.sh" --dirty --jobs "$jobs")

fail() { echo "FAIL: $*" >&2; exit 1; }
step() { printf '== [%ds] %s\n' "$SECONDS" "$*"; }

other_locale=C.UTF-8
locale -a 2>/dev/null | grep -qi '^pt_BR.utf8$' && other_locale=pt_BR.UTF-8

step "release from a copy of the tree (umask 077, $other_locale, America/Sao_Paulo)"
(umask 077 && LC_ALL=$other_locale TZ=America/Sao_Paulo \
  bash "${release[@]}" --work "$test_dir/work" --out "$test_dir/fresh") >"$test_dir/fresh.log" 2>&1 ||
  { cat "$test_dir/fresh.log" >&2; fail "the release did not build"; }

if [ -f "$root/build/win64/CMakeCache.txt" ] && [ -f "$root/build/win32/CMakeCache.txt" ]; then
  step "release collected from the test builds"
  second=(--reuse-builds "$root/build/win64" "$root/build/win32")
else
  step "release from a second copy of the tree (no test builds)"
  second=(--work "$test_dir/work2")
fi
bash "${release[@]}" "${second[@]}" --out "$test_dir/again" >"$test_dir/again.log" 2>&1 ||
  { cat "$test_dir/again.log" >&2; fail "the second release did not build"; }

step "the two releases, file by file"
if ! diff "$test_dir/fresh/SHA256SUMS" "$test_dir/again/SHA256SUMS" >"$test_dir/sums.diff"; then
  cat "$test_dir/sums.diff" >&2
  sed -n 's/^< [0-9a-f]*  //p' "$test_dir/sums.diff" | while IFS= read -r name; do
    echo "---- diffoscope $name" >&2
    timeout 120 diffoscope --text - "$test_dir/fresh/$name" "$test_dir/again/$name" 2>&1 | head -60 >&2 || true
  done
  fail "two builds of the same tree differ"
fi

# ---- A throw-away authority and code-signing certificate ----
step "signing with a test authority"
keys=$test_dir/keys
mkdir -m 700 "$keys"
cat >"$keys/openssl.cnf" <<'EOF'
[req]
distinguished_name = dn
prompt = no
[dn]
CN = Bilmex Test Authority
[authority]
basicConstraints = critical, CA:TRUE
keyUsage = critical, keyCertSign, cRLSign
subjectKeyIdentifier = hash
[signer]
basicConstraints = critical, CA:FALSE
keyUsage = critical, digitalSignature
extendedKeyUsage = codeSigning
subjectKeyIdentifier = hash
authorityKeyIdentifier = keyid
EOF
(
  cd "$keys"
  umask 077
  openssl req -x509 -newkey rsa:2048 -nodes -keyout authority.key -out authority.pem -days 2 \
    -config openssl.cnf -extensions authority
  openssl req -newkey rsa:2048 -nodes -keyout signer.key -out signer.csr \
    -subj "/CN=Bilmex Test Signer/O=Bilmex"
  openssl x509 -req -in signer.csr -CA authority.pem -CAkey authority.key -set_serial 1 \
    -days 2 -extfile openssl.cnf -extensions signer -out signer.pem
) >"$keys/openssl.log" 2>&1 || { cat "$keys/openssl.log" >&2; fail "openssl could not make the test certificates"; }
# The password is made here and goes only through the environment.
BILMEX_SIGN_PASSWORD=$(openssl rand -hex 16)
export BILMEX_SIGN_PASSWORD
(umask 077 && openssl pkcs12 -export -inkey "$keys/signer.key" -in "$keys/signer.pem" \
  -certfile "$keys/authority.pem" -passout env:BILMEX_SIGN_PASSWORD -out "$keys/signer.p12")
rm -f "$keys/signer.key" "$keys/authority.key"

BILMEX_SIGN_PKCS12=$keys/signer.p12 bash "${release[@]}" \
  --reuse-builds "$test_dir/work/win64" "$test_dir/work/win32" --out "$test_dir/signed" \
  >"$test_dir/signed.log" 2>&1 || { cat "$test_dir/signed.log" >&2; fail "the signed release did not build"; }
unset BILMEX_SIGN_PASSWORD
grep -q '^Signed: Authenticode, SHA-256, by CN = Bilmex Test Signer, O = Bilmex (issued by CN = Bilmex Test Authority)$' "$test_dir/signed/MANIFEST" ||
  fail "the signed release's MANIFEST does not name its signer"
grep -q '^Signed: no' "$test_dir/fresh/MANIFEST" || fail "the unsigned release's MANIFEST does not say it is unsigned"

verify() { osslsigncode verify -CAfile "$keys/authority.pem" -in "$1" >"$test_dir/verify.log" 2>&1; }

step "every signed file against the test authority"
(cd "$test_dir/signed" && sha256sum --quiet -c SHA256SUMS) || fail "the signed release fails its SHA256SUMS"
count=0
while IFS=$'\t' read -r name _; do
  case $name in *.exe | *.dll | *.msi) ;; *) continue ;; esac
  verify "$test_dir/signed/$name" || { cat "$test_dir/verify.log" >&2; fail "$name: signature not verified"; }
  count=$((count + 1))
done < <(sed '1,/^file\t/d' "$test_dir/signed/MANIFEST")
[ "$count" -ge 60 ] || fail "only $count signed files verified"
verify "$test_dir/fresh/win64/Setup1.exe" && fail "an unsigned program passes the check"

step "a signed file changed after signing fails"
tampered=$test_dir/tampered
cp -r "$test_dir/signed" "$tampered"
for name in win64/Setup1.exe win32/Trelvano-instalador.exe win64/uninstallers/Yorl-atualizador.exe; do
  # One bit in the middle of the file, inside what the signature covers.
  python3 -c 'import sys
with open(sys.argv[1], "r+b") as f:
    f.seek(f.seek(0, 2) // 2)
    b = f.read(1)[0]
    f.seek(-1, 1)
    f.write(bytes([b ^ 1]))' "$tampered/$name"
  verify "$tampered/$name" && fail "$name: changed after signing, and still verified"
  (cd "$tampered" && sha256sum --quiet -c SHA256SUMS >/dev/null 2>&1) && fail "$name: changed, and SHA256SUMS still checks"
  cp "$test_dir/signed/$name" "$tampered/$name"
done

step "releases reproducible and signed ($count files verified)"
rm -rf "$test_dir"
