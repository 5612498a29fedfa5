#!/usr/bin/env bash
# .ci/run, scripts/run and scripts/test install the build dependencies through scripts/deps, from
# scripts/packages.txt, and nothing else installs packages. scripts/deps, with stand-ins for
# dpkg-query, apt-get and id on PATH: as root it updates once and installs exactly the missing
# packages; otherwise it prints the one line to run and fails; with nothing missing it does nothing.
set -euo pipefail
root=${1:?usage: check_deps.sh SOURCE_ROOT}
fail() { echo "FAIL: $*" >&2; exit 1; }

for script in .ci/run scripts/run scripts/test; do
  code=$(sed -e 's/#.*//' "$root/$script")
  grep -Eq '(^|[ "/])scripts/deps"?([[:space:]]|$)' <<<"$code" || fail "$script does not run scripts/deps"
  if grep -Eq 'apt-get|apt install|packages\.txt' <<<"$code"; then
    fail "$script installs packages of its own"
  fi
done

mapfile -t listed < <("$root/scripts/deps" --list)
mapfile -t expected < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "$root/scripts/packages.txt")
[ "${listed[*]}" = "${expected[*]}" ] || fail "scripts/deps --list is not scripts/packages.txt"
[ ${#listed[@]} -gt 5 ] || fail "too few packages listed"
for p in cmake ninja-build qt6-base-dev libmicrohttpd-dev; do
  printf '%s\n' "${listed[@]}" | grep -qx "$p" || fail "$p is not in the list"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"
# Installed: every listed package but the first and the last.
printf '%s\n' "${listed[@]:1:${#listed[@]}-2}" >"$work/installed"
cat >"$work/bin/dpkg-query" <<STUB
#!/usr/bin/env bash
grep -qx "\${!#}" "$work/installed" && printf 'install ok installed' || exit 1
STUB
cat >"$work/bin/apt-get" <<STUB
#!/usr/bin/env bash
echo "apt-get \$*" >>"$work/calls"
STUB
cat >"$work/bin/id" <<STUB
#!/usr/bin/env bash
echo "\$FAKE_UID"
STUB
chmod +x "$work/bin/"*
run() { FAKE_UID=$1 PATH="$work/bin:$PATH" "$root/scripts/deps" >"$work/out" 2>&1; }

first=${listed[0]}
last=${listed[${#listed[@]}-1]}
rm -f "$work/calls"
run 0 || fail "as root, scripts/deps failed: $(cat "$work/out")"
printf 'apt-get update\napt-get install -y %s %s\n' "$first" "$last" | diff - "$work/calls" \
  || fail "as root, not one update then one install of the missing packages"

rm -f "$work/calls"
if run 1000; then fail "as a user with packages missing, scripts/deps succeeded"; fi
[ ! -e "$work/calls" ] || fail "as a user, scripts/deps ran apt-get"
[ "$(grep -c 'apt-get install -y' "$work/out")" = 1 ] || fail "not one apt-get line: $(cat "$work/out")"
grep -q "apt-get install -y $first $last\$" "$work/out" || fail "the line does not name the missing packages"

printf '%s\n' "${listed[@]}" >"$work/installed"
run 1000 || fail "with nothing missing, scripts/deps failed"
[ ! -e "$work/calls" ] || fail "with nothing missing, scripts/deps ran apt-get"
echo "PASS: the install step is scripts/deps, from scripts/packages.txt"
