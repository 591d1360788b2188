#!/usr/bin/env bash
# Renders the main states of the desktop window offscreen into PNG files in DIR
# (default docs/screenshots).
set -euo pipefail
cd "$(dirname "$0")/.."
dir="$(realpath -m "${1:-docs/screenshots}")"
scripts/setup.sh >&2
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >&2
cmake --build build --target ui_ScreenshotsTest ui_PanelScreenshotsTest preview_FrameWebTest \
  preview_FindInPreviewTest >&2
mkdir -p "$dir"
QT_QPA_PLATFORM=offscreen QUIRN_SCREENSHOT_DIR="$dir" build/tests/ui_ScreenshotsTest
QT_QPA_PLATFORM=offscreen QUIRN_SCREENSHOT_DIR="$dir" build/tests/ui_PanelScreenshotsTest
# The chapter preview: its browser runs without the sandbox as root and without a GPU offscreen.
QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
  QUIRN_SCREENSHOT_DIR="$dir" build/tests/preview_FrameWebTest screenshots
QT_QPA_PLATFORM=offscreen QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS=--disable-gpu \
  QUIRN_SCREENSHOT_DIR="$dir" build/tests/preview_FindInPreviewTest screenshot
echo "Screenshots in $dir"
