#!/usr/bin/env bash
# Signs a program, DLL, package or Windows Installer file in place with an
# Authenticode signature (osslsigncode, SHA-256), and keeps a copy of the
# result when asked. The build calls it for what ships (cmake/Release.cmake,
# cmake/Msi.cmake).
#
# usage: tools/sign.sh [--sign] [--copy-to COPY] FILE
#   --sign      sign FILE (without it FILE is only copied)
#   --copy-to   write FILE, as it is afterwards, to COPY too
#
# The certificate and its key come from the environment, never from the
# command line:
#   BILMEX_SIGN_PKCS12     the PKCS#12 file (certificate, key, chain)
#   BILMEX_SIGN_PASSWORD   its password (may be empty)
#   BILMEX_SIGN_TIMESTAMP  a timestamping service's URL (RFC 3161), optional
# The password reaches osslsigncode through a file of mode 600 in a private
# temporary folder, removed when the script ends.
set -euo pipefail

sign=0 copy=""
while [ $# -gt 1 ]; do
  case $1 in
    --sign) sign=1; shift ;;
    --copy-to) copy=$2; shift 2 ;;
    *) echo "sign.sh: unknown argument $1" >&2; exit 64 ;;
  esac
done
[ $# -eq 1 ] || { echo "usage: sign.sh [--sign] [--copy-to COPY] FILE" >&2; exit 64; }
file=$1

sign_file() {
  local pkcs12=${BILMEX_SIGN_PKCS12:-}
  if [ -z "$pkcs12" ] || [ ! -r "$pkcs12" ]; then
    echo "sign.sh: BILMEX_SIGN_PKCS12 must name a readable PKCS#12 file to sign $file" >&2
    exit 1
  fi
  private=$(mktemp -d)
  trap 'rm -rf "$private"' EXIT
  chmod 700 "$private"
  (umask 077 && printf '%s\n' "${BILMEX_SIGN_PASSWORD:-}" >"$private/password")
  local timestamp=()
  [ -n "${BILMEX_SIGN_TIMESTAMP:-}" ] && timestamp=(-ts "$BILMEX_SIGN_TIMESTAMP")
  osslsigncode sign -pkcs12 "$pkcs12" -readpass "$private/password" -h sha256 \
    "${timestamp[@]}" -in "$file" -out "$file.signed" >"$private/log" 2>&1 ||
    { cat "$private/log" >&2; rm -f "$file.signed"; echo "sign.sh: could not sign $file" >&2; exit 1; }
  chmod --reference="$file" "$file.signed"
  mv -f "$file.signed" "$file"
}

[ "$sign" = 1 ] && sign_file
if [ -n "$copy" ]; then
  mkdir -p "$(dirname "$copy")"
  cp "$file" "$copy"
  chmod 644 "$copy"
fi
exit 0
