#!/usr/bin/env bash
# Writes the setting that lets the shop hold 60 shoppers into the page's local storage, made by
# a first start of the application in the profile whose data folder is given.
#   bash bench/selftest/allow-sixty.sh DATA_FOLDER
set -uo pipefail
store=$(find "$1" -name '*.localstorage' | head -1)
[ -n "$store" ] || { echo "no local storage was made" >&2; exit 1; }
# WebKit keeps each value as UTF-16 text.
python3 - "$store" <<'PY'
import json, sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("insert or replace into ItemTable(key, value) values (?, ?)",
           ("kelvane.settings.v1", json.dumps({"maxShoppers": 60}).encode("utf-16-le")))
db.commit()
PY
