#!/usr/bin/env bash
# The database owner's scripts on the test cluster (INFO of scripts/test-cluster):
# scripts/backup writes a dump only its owner can read, in a folder only its
# owner can enter; scripts/support-user makes a support ID and refuses any
# other ID.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scripts=$here/../../scripts
info=$1
dir=$(sed -n 's/^DIR=//p' "$info")
failures=0
check() { # what, wanted, got
  if [ "$2" = "$3" ]; then echo "ok - $1"; else echo "not ok - $1: wanted '$2', got '$3'"; failures=$((failures + 1)); fi
}

home=$(mktemp -d /tmp/wms-owner-scripts.XXXXXX)
db=wms_scripts_$$
trap '"$scripts/pgcluster" psql "$dir/cluster" -d postgres -c "drop database if exists $db with (force)" >/dev/null; rm -rf "$home"' EXIT
chmod 755 "$home"
ln -s "$dir/cluster" "$home/cluster"
"$scripts/pgcluster" psql "$dir/cluster" -d postgres -c "create database $db template wms_template"

# A folder made by a looser umask is made private too.
mkdir -m 755 "$home/backup"
(umask 022; WMS_HOME=$home "$scripts/backup" "$db" >/dev/null)
file=$(ls "$home"/backup/"$db"-*.dump)
check "the backup folder is its owner's alone" 700 "$(stat -c %a "$home/backup")"
check "the dump is its owner's alone" 600 "$(stat -c %a "$file")"

out=$("$scripts/support-user" "$dir/cluster" "$db" HOBKERZ5)
check "support-user makes a support ID" "1" "$(grep -c 'Support user HOBKERZ5, password ' <<<"$out")"
check "... to be changed at its first sign-on" "t" \
  "$("$scripts/pgcluster" psql "$dir/cluster" -d "$db" -At -c "select must_change from user_password where user_id = 'HOBKERZ5'")"
if "$scripts/support-user" "$dir/cluster" "$db" CLERK9 >/dev/null 2>&1; then got=made; else got=refused; fi
check "support-user makes no other ID" refused "$got"

[ "$failures" = 0 ]
