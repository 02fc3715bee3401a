#!/bin/sh
# The wine session that the tests of a prefix share, started before them and
# ended after them (a CTest fixture's setup and cleanup):
#   wine-session.sh start PREFIX   makes the prefix if need be, then starts its
#                                  wineserver and wine's services
#   wine-session.sh stop PREFIX    ends the server and every process of the prefix
# The first wine process of a server starts services.exe, winedevice.exe,
# plugplay.exe, svchost.exe and rpcss.exe, which keep its standard error for
# as long as they live; a test whose output pipe they held would never end.
# Here they are started with their streams on PREFIX.session.log, and the
# server is persistent, so that no test's program starts them again.
set -eu
action=$1
prefix=$2
here=$(cd "$(dirname "$0")" && pwd)
wineserver=/usr/lib/wine/wineserver64
log=$prefix.session.log
# Not exported: the check for leftovers below finds processes by it.
server() { WINEPREFIX="$prefix" "$wineserver" "$@"; }
# The processes whose environment names this prefix (zombies have none).
left_running() { grep -lsxzF "WINEPREFIX=$prefix" /proc/[0-9]*/environ | cut -d/ -f3; }
case $action in
  start)
    # Made here if the build did not: wine-run.sh waits until it is settled.
    "$here/wine-run.sh" "$prefix" </dev/null >>"$log" 2>&1
    # A server of the prefix still lingering (from listing the tests) goes
    # first, and its services with it.
    server -w
    echo "wine-session.sh: starting the server of $prefix at $(date -u +%T)" >>"$log"
    # The server puts itself in the background; -p keeps it and the services
    # up between the tests, until the cleanup ends it.
    server -p </dev/null >>"$log" 2>&1
    # A program that does nothing boots the session: the services start now.
    "$here/wine-run.sh" "$prefix" cmd.exe /c exit </dev/null >>"$log" 2>&1
    echo "wine-session.sh: the session of $prefix is up"
    ;;
  stop)
    # -k ends every process of the prefix with the server, a conhost.exe left
    # on a closed pane included; it fails when no server runs.
    server -k 2>>"$log" || true
    server -w
    # The server's clients see it gone and end on their own, a moment after
    # it: only one still there after that has been left running.
    tries=0
    while [ -n "$(left_running)" ] && [ $tries -lt 100 ]; do
      sleep 0.1
      tries=$((tries + 1))
    done
    pids=$(left_running)
    if [ -n "$pids" ]; then
      echo "wine-session.sh: still running after the server ended:" >&2
      ps -o pid,args -p "$(echo $pids | tr ' ' ,)" >&2 || true
      kill -KILL $pids 2>/dev/null || true
      exit 1
    fi
    echo "wine-session.sh: the session of $prefix has ended, nothing of it runs"
    ;;
  *)
    echo "usage: wine-session.sh start|stop PREFIX" >&2
    exit 2
    ;;
esac
