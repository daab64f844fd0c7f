#!/usr/bin/env bash
# Plays the built web page (build-web/, from `make web`) in headless Chromium: installs the
# test's driver (puppeteer-core, pinned by package-lock.json) when it is missing, then runs
# play.test.mjs with Node's test runner.
set -euo pipefail
cd "$(dirname "$0")"
if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then
  npm ci --no-audit --no-fund --loglevel=error
fi
exec node --test --test-reporter=tap play.test.mjs
