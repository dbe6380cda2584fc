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

fail() { echo "$1"; [ -f "${2:-}" ] && tail -40 "$2"; exit 1; }  # fail MESSAGE [LOG]
count() { grep -c "$1" "$2" || true; }                            # count TEXT FILE
# expect_whole_walk LOG [WHO]: the log of a walk from 新游戏 to the closing video
# and back to the menu: every item picked up and used once, chapter one ended,
# both videos played, the menu last and nothing reported wrong.
expect_whole_walk() {
    local log="$1" who="${2:+$2: }" line
    for line in "增加物品:27" "使用物品:27" "场景一完成:1" "视频播放完毕:2"; do
        [ "$(count "${line%%:*}" "$log")" = "${line##*:}" ] ||
            fail "${who}expected \"${line%%:*}\" ${line##*:} times, got $(count "${line%%:*}" "$log")" "$log"
    done
    [ "$(tail -n 3 "$log" | grep -c 'Entered scene "Menu"')" = 1 ] ||
        fail "${who}the walk does not end in the menu" "$log"
    ! grep -qi "error\|failed\|warn" "$log" || fail "${who}the log reports a problem" "$log"
}
