#!/usr/bin/env bash
# Installs the build from BUILD_DIR into a scratch prefix and uses what it puts beside the programs
# as a user's system finds it there: man shows each program's page, with a section for every
# command its help lists; bash (through bash-completion's loader), zsh (through compinit) and fish
# complete the command lines of the table below from the installed scripts; systemd-analyze accepts
# the user units, and the watch unit's command draws its widget where the unit says; the handler's
# desktop entry of tovrinmc:// links names the installed program, which opens a link with it.
# Usage: installed_check.sh BUILD_DIR
set -euo pipefail
build_dir=$1
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix
cmake --install "$build_dir" --prefix "$prefix" >/dev/null
export PATH=$prefix/bin:$PATH XDG_DATA_DIRS=$prefix/share MANPATH=$prefix/share/man MANWIDTH=200

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The commands a help lists under "Commands:".
commands_of() { # program [command]
  "$@" --help | sed -n '/^Commands:$/,/^$/p' | awk '/^  [a-z]/ { print $1 }'
}

for program in tovrin tovrin-widgets; do
  if ! page=$(man -P cat "$program" 2>"$scratch/man-errors"); then
    fail "man $program: $(cat "$scratch/man-errors")"
    continue
  fi
  warnings=$(man --warnings -P cat "$program" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "man $program warns: $warnings"
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS COMMANDS ENVIRONMENT FILES "EXIT STATUS" \
    EXAMPLES "SEE ALSO"; do
    grep -qx "$section" <<<"$page" || fail "the man page of $program has no $section"
  done
  for command in $(commands_of "$program"); do
    [ "$command" = help ] && continue
    grep -qE "^   $program $command( |$)" <<<"$page" ||
      fail "the man page of $program has no section for $command"
    for subcommand in $(commands_of "$program" "$command"); do
      grep -qE "^   $program $command $subcommand( |$)" <<<"$page" ||
        fail "the man page of $program has no section for $command $subcommand"
    done
  done
  for option in $("$program" --help | sed -n '/^Options:$/,/^$/p' | grep -oE -- '--[a-z-]+'); do
    grep -qE -- "^       (-[a-z], )?$option( |$)" <<<"$page" ||
      fail "the man page of $program does not describe $option"
  done
  ! grep -q manual-page <<<"$page" || fail "the man page of $program shows the hidden command"
done

# Command lines typed so far, and what every shell offers for them (a folder without its trailing
# slash, a value typed after "=" without its option).
cat >"$scratch/typed" <<'TYPED'
tovrin st|staff status store
tovrin --demo store --shop 5 |checkout items purchases
tovrin --as store st|staff status store
tovrin store items --s|--service --shop --store
tovrin staff pa|pardon
tovrin completion |bash fish zsh
tovrin help sto|store
tovrin-widgets list --|--help --json
tovrin-widgets render |play player server
tovrin-widgets render server --scheme |dark light
tovrin-widgets render server --scheme=d|dark
tovrin-widgets watch server --family accessoryR|accessoryRectangular
tovrin-widgets render server -o files/|files/a.png files/b.svg files/sub
tovrin-widgets gallery -o files/|files/sub
tovrin-widgets render -- |play player server
TYPED
cut -d'|' -f1 "$scratch/typed" >"$scratch/lines"

# Each shell reads every line in one run and writes what it offers for line N to offers/SHELL.N,
# one a line.
mkdir -p "$scratch/offers" "$scratch/typing/files/sub"
touch "$scratch/typing/files/a.png" "$scratch/typing/files/b.svg"
cd "$scratch/typing"
bash --norc --noprofile -c '
  source /usr/share/bash-completion/bash_completion
  number=0
  while IFS= read -r typed; do
    number=$((number + 1))
    split=${typed//=/ = }   # as bash splits a word at "="
    read -ra COMP_WORDS <<<"$split"
    [[ $split == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) COMP_LINE=$typed COMP_POINT=${#typed} COMPREPLY=()
    if __load_completion "${COMP_WORDS[0]}"; then
      registered=$(complete -p "${COMP_WORDS[0]}")
      function=${registered#*-F } function=${function%% *}
      "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    else
      COMPREPLY=("no completion for ${COMP_WORDS[0]}")
    fi
    printf "%s\n" "${COMPREPLY[@]}" >"$1/bash.$number"
  done <"$2"' bash "$scratch/offers" "$scratch/lines"
# zsh's own completion functions work only inside a completion widget, so the few that the scripts
# call stand in here, offering what matches the word typed as zsh would.
zsh -f -c '
  fpath=("$3" $fpath)
  autoload -U compinit && compinit -u -D
  _describe() { local -a offered=("${(@P)${@[-1]}}"); offered=("${(@)offered%%:*}"); print -l -- ${(M)offered:#${PREFIX}*} }
  compadd() { [[ $1 == -- ]] && shift; print -l -- ${(M)@:#${PREFIX}*} }
  compset() { [[ $1 == -P ]] && PREFIX=${PREFIX#*=} }
  _files() { if [[ ${1-} == -/ ]]; then print -l -- ${PREFIX}*(N/); else print -l -- ${PREFIX}*(N); fi }
  integer number=0
  while IFS= read -r typed; do
    (( number++ ))
    words=(${(z)typed})
    [[ $typed == *" " ]] && words+=("")
    CURRENT=$#words PREFIX=$words[-1]
    if [[ -n ${_comps[$words[1]]-} ]]; then
      $_comps[$words[1]] >$1/zsh.$number
    else
      print "no completion for $words[1]" >$1/zsh.$number
    fi
  done <$2' zsh "$scratch/offers" "$scratch/lines" "$prefix/share/zsh/vendor-completions"
fish -c '
  set -l number 0
  for typed in (cat $argv[2])
    set number (math $number + 1)
    complete -C "$typed" | cut -f1 >$argv[1]/fish.$number
  end' "$scratch/offers" "$scratch/lines"
cd - >/dev/null

number=0
while IFS='|' read -r typed expected; do
  number=$((number + 1))
  expected=$(tr ' ' '\n' <<<"$expected" | sed '/^$/d' | sort)
  for shell in bash zsh fish; do
    offered=$(sed 's|^-[^=]*=||; s|/$||; /^$/d' "$scratch/offers/$shell.$number" | sort)
    [ "$offered" = "$expected" ] ||
      fail "$shell offers for \"$typed\": $(echo $offered); expected: $(echo $expected)"
  done
done <"$scratch/typed"

for script in "$prefix/share/bash-completion/completions/"*; do
  bash -n "$script" || fail "bash cannot read $script"
done
for script in "$prefix/share/zsh/vendor-completions/"*; do
  zsh -n "$script" || fail "zsh cannot read $script"
done
for script in "$prefix/share/fish/vendor_completions.d/"*; do
  fish --no-execute "$script" || fail "fish cannot read $script"
done

# The units as the user's systemd reads them, a template also as one of its instances.
units=$prefix/lib/systemd/user
watch_unit=$scratch/tovrin-widgets-watch@server.service
cp "$units/tovrin-widgets-watch@.service" "$watch_unit"
if ! verified=$(systemd-analyze verify --user "$units/tovrin-widgets-desktop.service" \
  "$units/tovrin-widgets-watch@.service" "$watch_unit" 2>&1) || [ -n "$verified" ]; then
  fail "systemd-analyze verify --user: $verified"
fi
grep -qx "ExecStart=$prefix/bin/tovrin-widgets desktop" "$units/tovrin-widgets-desktop.service" ||
  fail "the desktop unit does not start $prefix/bin/tovrin-widgets desktop"

# The watch unit's command as systemd would run it for the instance "server" (its specifiers and
# its options variable filled in, its runtime folder made), against a demo service: it draws the
# widget into the file the unit names.
options=$(sed -n 's/^Environment="TOVRIN_WATCH_OPTIONS=\(.*\)"$/\1/p' "$watch_unit")
command=$(sed -n 's/^ExecStart=//p' "$watch_unit")
command=${command//%i/server}
command=${command//%t/$XDG_RUNTIME_DIR}
command=${command//\$TOVRIN_WATCH_OPTIONS/$options}
mkdir -p "$XDG_RUNTIME_DIR/tovrin-widgets"
picture=$XDG_RUNTIME_DIR/tovrin-widgets/server.png
read -ra words <<<"$command"
"${words[@]}" --demo >"$scratch/watch-output" 2>&1 &
watcher=$!
waited=0
while [ ! -s "$picture" ] && [ "$waited" -lt 600 ] && kill -0 "$watcher" 2>/dev/null; do
  sleep 0.1 # polls for the picture, for at most a minute
  waited=$((waited + 1))
done
kill "$watcher" 2>/dev/null || true
wait "$watcher" || true
[ "$(head -c 8 "$picture" 2>/dev/null | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the watch unit's command ($command) drew no PNG into $picture: $(cat "$scratch/watch-output")"

# The handler of tovrinmc:// links: its desktop entry, named after the application identifier, and
# its Exec line as a desktop runs it for a link (the companion window a stand-in that records its
# words).
identifier=$(sed -n 's/^TOVRIN_APP_IDENTIFIER:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
entry=$prefix/share/applications/$identifier.desktop
for line in "Exec=$prefix/bin/tovrin-widgets open %u" "MimeType=x-scheme-handler/tovrinmc;" \
  NoDisplay=true; do
  grep -qxF "$line" "$entry" 2>/dev/null || fail "$entry has no line $line"
done
if command -v desktop-file-validate >/dev/null; then
  validated=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $validated"
fi
printf '#!/bin/sh\nprintf "%%s\\n" "$@" >"%s/companion-words"\n' "$scratch" >"$scratch/companion"
chmod +x "$scratch/companion"
exec_line=$(sed -n 's/^Exec=//p' "$entry")
read -ra words <<<"${exec_line/\%u/tovrinmc://player/Pixel%20Knight}"
TOVRIN_COMPANION=$scratch/companion "${words[@]}" >/dev/null 2>&1 ||
  fail "the handler's Exec line ($exec_line) did not open a player link"
[ "$(cat "$scratch/companion-words" 2>/dev/null)" = "$(printf 'player\nPixel Knight')" ] ||
  fail "the handler's Exec line did not open the player's screen: $(cat "$scratch/companion-words" 2>&1)"

[ "$failures" -eq 0 ] || exit 1
echo "the man pages, completions, units and the link handler work as installed"
