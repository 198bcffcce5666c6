#!/bin/sh
# SPDX-License-Identifier: MIT
# Checks the bridge's OpenAPI description with two validators that clients and gateways use:
# installs them into the build folder (from the committed lock file), prints the description as
# the bridge serves it and lets each judge it.
# Usage: run-api-tests.sh BUILD_DIR BIN_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
bin=$2
command -v node >/dev/null 2>&1 || { echo "node is not installed: the API description tests are skipped"; exit 77; }
command -v npm >/dev/null 2>&1 || { echo "npm is not installed: the API description tests are skipped"; exit 77; }

deps="$build/apitests"
mkdir -p "$deps"
if ! cmp -s "$here/package-lock.json" "$deps/package-lock.json" || [ ! -d "$deps/node_modules/@redocly/cli" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$deps/"
  (cd "$deps" && npm ci --no-audit --no-fund --loglevel=error)
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat > "$work/bridge.ini" <<'INI'
[Bridge]
Listen=127.0.0.1:8023
[Sign a]
Route=tcp 127.0.0.1:2323
Address=1
[Group g]
Signs=a
INI
"$bin/velmar-bridge" openapi --config "$work/bridge.ini" > "$work/openapi.json"
# Without a telemetry call home, and on errors only: warnings (a file of the page has no 4xx
# answer) do not fail it.
REDOCLY_TELEMETRY=off "$deps/node_modules/.bin/redocly" lint --format=stylish "$work/openapi.json"
NODE_PATH="$deps/node_modules" node "$here/validate.js" "$work/openapi.json"
