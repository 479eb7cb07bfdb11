#!/usr/bin/env bash
# Removes what scripts/install.sh installed:
#   scripts/uninstall.sh [DIR]    DIR defaults to ~/.local/share/varnek
# The program, its README and icons leave DIR, the menu entry and the icons
# leave ~/.local/share; the season files stay in DIR, and it says where.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"

data="${XDG_DATA_HOME:-$HOME/.local/share}"
exec "$root/packaging/varnek-install" --uninstall "${1:-$data/varnek}"
