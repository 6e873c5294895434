#!/usr/bin/env bash
# Builds the page (scripts/web.sh) and plays it in Chromium as a phone (web_test.mjs).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/../../scripts/web.sh"
cd "$here"
# The pinned driver (npm's cache serves it after the first time).
npm ci --prefer-offline --no-audit --no-fund
node --test web_test.mjs
