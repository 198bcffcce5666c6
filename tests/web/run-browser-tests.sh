#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs the web page's tests in headless Chromium: installs the one npm package they need into the
# build folder (from the committed lock file), then runs every *.test.js here with node's runner.
# Usage: run-browser-tests.sh BUILD_DIR BIN_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
build=$1
bin=$2
command -v node >/dev/null 2>&1 || { echo "node is not installed: the browser tests are skipped"; exit 77; }
browser=${VELMAR_CHROMIUM:-$(command -v chromium || true)}
[ -n "$browser" ] || { echo "chromium is not installed: the browser tests are skipped"; exit 77; }

deps="$build/webtests"
mkdir -p "$deps"
if ! cmp -s "$here/package-lock.json" "$deps/package-lock.json" || [ ! -d "$deps/node_modules/puppeteer-core" ]; then
  cp "$here/package.json" "$here/package-lock.json" "$deps/"
  (cd "$deps" && npm ci --no-audit --no-fund --loglevel=error)
fi
export NODE_PATH="$deps/node_modules" VELMAR_CHROMIUM="$browser" VELMAR_BIN_DIR="$bin"
exec node --test --test-concurrency=1 "$here"/*.test.js
