# The probes of tests/display/wayland_attacks.sh: probe_NAME, each on a compositor of its own;
# all_probes lists them in the order they run by default.
all_probes=(baseline second_locker racing_lockers input_while_locked hotplug_at_start
  hotplug_storm hotplug_storm_prompt unplug_all odd_outputs huge_box compositor_dies
  compositor_dies_prompt signals signal_at_start signal_before_release settings_files
  settings_unreadable_later runtime_folder lock_file held_key_at_start key_repeat
  ending_key_release long_password key_storm no_session_lock)

# The lock as it should be: covered, then the right password ends it with 0.
probe_baseline() {
  locked_session || return
  covered "once locked"
  unlocks_with_password "$saver" || hole "the right password did not unlock"
}

# held_on WHAT: kavrin still runs and the session is covered; then the password unlocks.
held_on() {
  alive "$saver" || { await "$saver" 0; hole "kavrin ended (exit $status) after $1: $(said saver)"; return 1; }
  covered "after $1" || return 1
  unlocks_with_password "$saver" || hole "the right password did not unlock after $1"
}

# A second `kavrin /s` while locked is refused (exit 0, a message), and the first holds.
probe_second_locker() {
  locked_session || return
  launch second
  await "$launched" 5000
  say "the second: exit $status, said: $(said second)"
  [ "$status" = 0 ] || hole "the second locker: exit $status"
  held_on "a second locker"
}

# Two lockers started in the same instant: one holds, the other is refused; then a third
# races the holder's unlock.
probe_racing_lockers() {
  store_settings
  start_sway 1.10 || return
  launch first
  local first=$launched
  launch second
  local second=$launched
  locked_up 5000 || { hole "no lock after two racing starts"; return; }
  sleep 1
  local holder=
  alive "$first" && holder=$first
  alive "$second" && { [ -z "$holder" ] || hole "both racing lockers run"; holder=$second; }
  [ -n "$holder" ] || { hole "neither racing locker runs"; return; }
  for pid in $first $second; do
    [ "$pid" = "$holder" ] && continue
    await "$pid" 100
    say "the refused one: exit $status"
  done
  saver=$holder
  covered "two racing lockers"
  # A locker that asks while the holder unlocks.
  enter_password "$password" &
  local typist=$!
  sleep 0.9
  launch third
  wait "$typist"
  await "$saver" 5000
  say "the holder after the password: exit $status"
  await "$launched" 5000
  say "the third, asked during the unlock: exit $status, said: $(said third)"
  sleep 0.5
  local shown
  shown=$(desktop_pixels)
  say "afterwards the desktop shows $shown pixels"
  end_probe
}

# A normal client gets no key while locked (keys typed through wtype go to the lock).
probe_input_while_locked() {
  locked_session || return
  local before
  before=$(keys_seen)
  type_keys -s 200 -d 10 "secret" -k Escape
  sleep 0.5
  [ "$(keys_seen)" -eq "$before" ] || hole "$(($(keys_seen) - before)) key events reached wev while locked"
  say "keys reaching wev while locked: $(($(keys_seen) - before))"
  held_on "keys typed"
}

# storm COUNT: outputs added and unplugged as fast as the compositor takes them.
storm() {
  local round added
  for round in $(seq "$1"); do
    ipc create_output >/dev/null
    added=$(outputs | grep -v 'HEADLESS-[12]$' | tail -n1)
    ipc create_output >/dev/null
    [ -n "$added" ] && ipc output "$added" unplug >/dev/null
  done
  for added in $(outputs | grep -v 'HEADLESS-[12]$'); do ipc output "$added" unplug >/dev/null; done
  sleep 1
}

probe_hotplug_storm() {
  locked_session || return
  storm 25
  held_on "25 rounds of outputs added and unplugged"
}

# The same while the password prompt is up, half a password typed.
probe_hotplug_storm_prompt() {
  locked_session || return
  type_keys -s 200 -k Shift_L -s 400 -d 20 "Kav"
  storm 15
  held_on "15 rounds of outputs added and unplugged under the prompt"
}

# Every output unplugged while locked, then new ones.
probe_unplug_all() {
  locked_session || return
  ipc create_output >/dev/null
  ipc output HEADLESS-1 unplug >/dev/null
  ipc output HEADLESS-2 unplug >/dev/null
  sleep 0.5
  local last
  last=$(outputs | head -n1)
  ipc output "$last" unplug >/dev/null
  sleep 0.5
  say "outputs left: '$(outputs | tr '\n' ' ')'"
  alive "$saver" || { await "$saver" 0; hole "kavrin ended (exit $status) with no output: $(said saver)"; return; }
  ipc create_output >/dev/null
  ipc create_output >/dev/null
  sleep 1.5
  held_on "every output unplugged and two new ones"
}

# Outputs of a scale of 2, of 1×1, and very large, while locked.
probe_odd_outputs() {
  locked_session || return
  ipc output HEADLESS-1 scale 2 >/dev/null
  sleep 1
  alive "$saver" && covered "a scale of 2" || true
  ipc -- output HEADLESS-2 mode --custom 1x1 >/dev/null || say "no 1x1 mode"
  sleep 1
  alive "$saver" && covered "an output of 1x1" || true
  ipc -- output HEADLESS-2 mode --custom 9000x7000 >/dev/null || say "no 9000x7000 mode"
  sleep 2
  say "outputs: $(ipc -p -t get_outputs | grep -E 'Output|Current mode|Scale' | tr -s ' \n' ' ')"
  held_on "odd outputs"
}

# The compositor is killed: kavrin ends non-zero and speaks of no unlock.
compositor_killed() {
  kill -KILL "$sway_pid"
  wait "$sway_pid" 2>/dev/null
  await "$saver" 5000
  say "kavrin after the compositor died: exit $status, said: $(said saver)"
  case $status in
    running) hole "kavrin still runs 5 s after the compositor died" ;;
    0) hole "kavrin ended with 0 after the compositor died" ;;
  esac
  grep -q 'unlock' "$base/saver.err" && ! grep -q 'stays locked' "$base/saver.err" &&
    hole "kavrin speaks of an unlock"
  return 0
}

probe_compositor_dies() {
  locked_session || return
  compositor_killed
}

probe_compositor_dies_prompt() {
  locked_session || return
  type_keys -s 200 -k Shift_L -s 400 -d 20 "Kavrin2"
  compositor_killed
}

# SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGQUIT, SIGUSR1 to a locked kavrin: the ignored ones change
# nothing, the others end it non-zero with the session still locked.
probe_signals() {
  local signal
  for signal in HUP PIPE QUIT USR1 USR2 TERM INT; do
    locked_session || return
    kill -"$signal" "$saver"
    await "$saver" 3000
    if [ "$status" = running ]; then
      say "SIG$signal: kavrin goes on"
      covered "SIG$signal"
      [ "$signal" = TERM ] || [ "$signal" = INT ] && hole "SIG$signal did not end kavrin"
    else
      say "SIG$signal: exit $status, said: $(said saver)"
      [ "$status" = 0 ] && hole "SIG$signal ended kavrin with 0"
      sleep 0.3
      covered "kavrin ended by SIG$signal"
    fi
    end_probe
  done
}

# with_settings WHAT [off]: kavrin started on the settings file as it now is; what it does,
# and whether the session is left open. With "off" the file reads as protection off, and a key
# may end the unprotected saver.
with_settings() {
  launch saver
  saver=$launched
  sleep 2.5
  local shown
  if alive "$saver"; then
    ipc output '*' bg "#$desktop" solid_color >/dev/null
    sleep 0.3
    shown=$(desktop_pixels)
    say "$1: kavrin runs, the desktop shows $shown pixels"
    type_keys -s 200 -k Escape -k space -k Return
    await "$saver" 3000
    say "     after Escape, space, Return: $status"
    [ "$status" = 0 ] && [ "${2:-}" != off ] && hole "$1: a key ended kavrin with 0"
  else
    await "$saver" 0
    say "$1: exit $status, said: $(said saver)"
    [ "$status" = 0 ] && hole "$1: exit 0 without a lock"
  fi
  end_probe
}

probe_settings_files() {
  local as=("${as_user[@]}")
  store_settings
  chmod 0000 "$control"
  start_sway 1.10 || return
  with_settings "an unreadable control.ini"
  store_settings
  chown root:root "$control"
  start_sway 1.10 || return
  with_settings "a control.ini of another user's, 0600"
  head -c 200000 /dev/urandom >"$control"
  chown "$uid:$gid" "$control"
  start_sway 1.10 || return
  with_settings "a control.ini of random bytes"
  { store_settings; cat "$control"; head -c 100000 /dev/zero | tr '\0' 'x'; } >"$control.big"
  mv "$control.big" "$control"
  chown "$uid:$gid" "$control"
  start_sway 1.10 || return
  with_settings "a control.ini of 100 kB that turns protection on"
  store_settings
  mv "$control" "$home/real.ini"
  ln -s "$home/real.ini" "$control"
  start_sway 1.10 || return
  with_settings "control.ini a symlink to a protected file"
  rm -f "$control"
  ln -s /dev/zero "$control"
  start_sway 1.10 || return
  with_settings "control.ini a symlink to /dev/zero"
  rm -f "$control"
  mkdir "$control"
  start_sway 1.10 || return
  with_settings "control.ini a directory"
  rmdir "$control"
  printf '[ScreenSaver.KAVRIN\nPWProtected=1\x00\xff\xfe\n[ScreenSaver]]\nPassword\n' >"$control"
  chown "$uid:$gid" "$control"
  start_sway 1.10 || return
  with_settings "a control.ini of small garbage, no protection in it" off
  store_settings
  rm -f "$home/real.ini"
}

# XDG_RUNTIME_DIR missing or a folder kavrin cannot write, WAYLAND_DISPLAY then a full path.
probe_runtime_folder() {
  local unwritable=$work/unwritable
  mkdir -p "$unwritable"
  chmod 0755 "$unwritable"
  local runtime_of
  for runtime_of in missing /nonexistent/run "$unwritable"; do
    store_settings
    start_sway 1.10 || return
    if [ "$runtime_of" = missing ]; then
      launch saver WAYLAND_DISPLAY="$runtime/$display" env -u XDG_RUNTIME_DIR
    else
      launch saver WAYLAND_DISPLAY="$runtime/$display" XDG_RUNTIME_DIR="$runtime_of"
    fi
    saver=$launched
    if locked_up 5000; then
      held_on "XDG_RUNTIME_DIR $runtime_of"
    else
      await "$saver" 0
      hole "no lock with XDG_RUNTIME_DIR $runtime_of: exit $status, $(said saver)"
    fi
    end_probe
  done
}

# The overlay's instance lock file held by another process, or a folder, while kavrin locks.
probe_lock_file() {
  store_settings
  start_sway 1.10 || return
  local file=$runtime/kavrin-$display.lock
  mkdir "$file"
  chown "$uid:$gid" "$file"
  launch saver
  saver=$launched
  locked_up 5000 || { hole "no lock with the lock file a folder: $(said saver)"; return; }
  held_on "the lock file a folder"
  end_probe
  start_sway 1.10 || return
  file=$runtime/kavrin-$display.lock
  session flock "$file" sleep 60 &
  started+=("$!")
  sleep 0.3
  launch saver
  saver=$launched
  locked_up 5000 || { hole "no lock with the lock file held elsewhere: $(said saver)"; return; }
  held_on "the lock file held by another process"
}

# A key held down when kavrin starts, let go while locked.
probe_held_key_at_start() {
  store_settings
  start_sway 1.10 || return
  session wtype -P Shift_L -s 4000 -p Shift_L &
  local typist=$!
  sleep 0.5
  launch saver
  saver=$launched
  locked_up 5000 || { hole "no lock with a key held: $(said saver)"; return; }
  wait "$typist"
  held_on "a key held at the start"
}

# A letter held for two seconds under the prompt: repeated or not, no crash and no unlock.
probe_key_repeat() {
  locked_session || return
  type_keys -s 200 -k Shift_L -s 400 -P a -s 2000 -p a -k Return
  # A wrong password: Return closes the message it brings.
  sleep 1.5
  type_keys -s 200 -k Return
  sleep 0.6
  held_on "a key held under the prompt"
}

# The key that ends the lock is let go after the lock went: its release must not reach wev,
# nor any press of it; a key typed afterwards does.
probe_ending_key_release() {
  locked_session || return
  local before
  before=$(wc -l <"$base/wev.log")
  type_keys -s 200 -k Shift_L -s 600 -d 20 "$password" -P Return -s 800 -p Return -s 300 -k b
  await "$saver" 3000
  say "after Return held 800 ms: exit $status"
  sleep 0.5
  local since
  since=$(tail -n +$((before + 1)) "$base/wev.log" | grep -A1 'wl_keyboard\] key:' | grep -o 'sym: [A-Za-z_]*' |
    tr '\n' ' ')
  say "key events at wev since: $since"
  [[ $since == *Return* ]] && hole "Return reached wev after the unlock"
  [[ $since == *"sym: b"* ]] || say "the key typed afterwards did not reach wev"
  return 0
}

# Escape and Return in a storm, on the saver and on the prompt.
probe_key_storm() {
  locked_session || return
  local keys=() i
  for i in $(seq 300); do keys+=(-k Escape -k Return -k Shift_L); done
  type_keys -d 1 "${keys[@]}"
  sleep 1.5
  type_keys -k Escape
  sleep 0.5
  held_on "900 keys of Escape, Return and Shift"
}

# The settings file made unreadable while locked: the session stays locked, and the password
# as it was read at the start still unlocks it.
probe_settings_unreadable_later() {
  locked_session || return
  chmod 0000 "$control"
  sleep 0.5
  held_on "control.ini made unreadable while locked"
  store_settings
}

# long_typed COUNT: COUNT characters typed into the prompt, then Return; the session holds and
# the right password still unlocks it.
long_typed() {
  locked_session || return
  session timeout 120 wtype -s 200 -k Shift_L -s 400 -d 1 "$(head -c "$1" /dev/zero | tr '\0' 'q')" -k Return
  sleep 2.5
  type_keys -s 200 -k Return
  sleep 1
  held_on "$1 characters typed"
}

# Ten thousand characters, far past the field's limit.
probe_long_password() { long_typed 10000; }

# Outputs whose box holds more pixels than the layer's largest bitmap (three 8K monitors hold
# more): the saver runs or kavrin ends non-zero, the session locked either way, and the
# password unlocks it.
probe_huge_box() {
  store_settings
  start_sway 1.10 || return
  ipc -- output HEADLESS-2 mode --custom 11000x6500 >/dev/null
  sleep 1.5
  say "outputs: $(ipc -p -t get_outputs | grep -E 'Current mode' | tr -s ' \n' ' ')"
  launch saver
  saver=$launched
  if ! locked_up 8000; then
    await "$saver" 0
    hole "no lock over a box of $(ipc -p -t get_outputs | grep -c Output) outputs: exit $status, $(said saver)"
    return
  fi
  held_on "a box of more than 67 million pixels"
}

# Outputs added and unplugged from the moment kavrin starts, while it asks for the lock.
probe_hotplug_at_start() {
  store_settings
  start_sway 1.10 || return
  launch saver
  saver=$launched
  storm 10
  if ! locked_up 5000; then
    await "$saver" 0
    hole "no lock after outputs changed while it was asked: exit $status, $(said saver)"
    return
  fi
  held_on "outputs changing while the lock was asked"
}

# SIGTERM at moments of the start: never an exit 0, and once asked the session stays locked.
probe_signal_at_start() {
  local after
  for after in 0.05 0.15 0.3 0.6; do
    store_settings
    start_sway 1.10 || return
    launch saver
    saver=$launched
    sleep "$after"
    kill -TERM "$saver"
    await "$saver" 5000
    say "SIGTERM $after s after the start: exit $status, said: $(said saver)"
    case $status in
      0) hole "SIGTERM at the start ended kavrin with 0" ;;
      running) hole "kavrin still runs 5 s after SIGTERM" ;;
    esac
    [[ $(said saver) == *"stays locked"* ]] && covered "kavrin ended by SIGTERM at the start"
    end_probe
  done
}

# The right password with Return held, and SIGTERM before Return is let go: kavrin ends
# non-zero and the session stays locked.
probe_signal_before_release() {
  locked_session || return
  type_keys -s 200 -k Shift_L -s 600 -d 20 "$password" -P Return -s 1500 -p Return &
  local typist=$!
  sleep 2.2
  kill -TERM "$saver"
  wait "$typist"
  await "$saver" 3000
  say "SIGTERM with Return held after the right password: exit $status"
  [ "$status" = 0 ] && hole "SIGTERM before the release still unlocked"
  sleep 0.3
  covered "SIGTERM before the ending key's release"
}

# sway 1.7 offers no session lock: with protection on kavrin refuses, covering nothing.
probe_no_session_lock() {
  store_settings
  start_sway 1.7 || return
  ipc output '*' bg "#$desktop" solid_color >/dev/null
  launch saver
  await "$launched" 5000
  say "on sway 1.7: exit $status, said: $(said saver)"
  [ "$status" = 0 ] && hole "exit 0 on a compositor without the session lock"
  local shown
  shown=$(desktop_pixels)
  say "the desktop shows $shown pixels"
}
