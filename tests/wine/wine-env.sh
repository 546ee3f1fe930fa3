# Sourced by every script that runs Windows programs: one headless,
# self-contained Wine setting.

# use_wine PREFIX ARCH HOME: Wine on that prefix, with HOME (where Wine links
# the desktop) inside the build tree; no menu entries or file associations on
# the host, and no Mono or Gecko installs.
use_wine() {
  export WINEPREFIX=$1 WINEARCH=$2 HOME=$3 WINEDEBUG=${WINEDEBUG:--all}
  export WINEDLLOVERRIDES="winemenubuilder.exe=d;mscoree=d;mshtml=d"
}

# windows_path DIR: the folder as Wine's Z: drive names it.
windows_path() {
  echo "Z:$(echo "$1" | sed 's#/#\\#g')"
}
