#!/usr/bin/env bash
# Installs the browser test's driver (playwright-core, pinned by package-lock.json) once, and
# again when the lock file changes. It drives the Chromium scripts/setup.sh installed; no
# browser is downloaded.
set -euo pipefail
cd "$(dirname "$0")"
stamp=node_modules/.washer-lock
if [ -f "$stamp" ] && cmp -s package-lock.json "$stamp"; then exit 0; fi
npm ci --no-audit --no-fund --loglevel=error
cp package-lock.json "$stamp"
