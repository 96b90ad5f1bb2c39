#!/usr/bin/env bash
# First run on this machine: writes the program ini beside the executable when
# there is none (embedded database under Documents/Vinter), and creates that
# database from db/ when it does not exist yet. The program upgrades it on
# every connect.
#
#   first-run.sh <folder of the vinter executable>
set -euo pipefail
bin="$1"
ini="$bin/vinter.ini"

documents="${XDG_DOCUMENTS_DIR:-}"
if [ -z "$documents" ] && command -v xdg-user-dir >/dev/null 2>&1; then
  documents="$(xdg-user-dir DOCUMENTS 2>/dev/null || true)"
fi
[ -n "$documents" ] && [ "$documents" != "$HOME" ] || documents="$HOME/Documents"

if [ ! -f "$ini" ]; then
  # The shipped password and access code live only here, never in the code.
  cat > "$ini" <<INI
[General]
DefaultLanguage=nl-NL
AdminAccessCode=quolvask

[Database]
LayerName=UIB
UserName=sysdba
Password=quillbark
Characterset=NONE
DatabaseName=$documents/Vinter/Vinter.fdb
ServerName=
INI
  chmod 600 "$ini"
  echo "Wrote $ini"
fi

# The database the ini names, when it is a local file (empty ServerName).
server="$(sed -n 's/^[Ss][Ee][Rr][Vv][Ee][Rr][Nn][Aa][Mm][Ee]=//p' "$ini" | tr -d '\r' | head -n1)"
database="$(sed -n 's/^[Dd][Aa][Tt][Aa][Bb][Aa][Ss][Ee][Nn][Aa][Mm][Ee]=//p' "$ini" | tr -d '\r' | head -n1)"
if [ -z "$server" ] && [ -n "$database" ] && [ ! -f "$database" ]; then
  echo "Creating database $database"
  "$bin/vinter-dbinit" "$database"
fi
