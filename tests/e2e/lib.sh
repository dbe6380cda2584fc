# Shared start of every end-to-end script: source it with the script's own
# arguments ($1: the threerooms binary, $2: the assets folder). Sets `game`,
# `assets`, `data` (tests/data/e2e) and `work` (a temp folder removed on exit).
set -euo pipefail
game="$1"
assets="$2"
data="$(cd "$(dirname "${BASH_SOURCE[0]}")/../data/e2e" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# Every run shows the Chinese game, whatever language this machine prefers.
export SDL_PREFERRED_LOCALES=zh-CN
