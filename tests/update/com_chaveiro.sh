#!/bin/sh
# Runs the given test command on a session bus of its own, with an unlocked gnome-keyring in a
# fresh home, so that the keyring cases meet a real Secret Service. Where either cannot start,
# the command runs without them and those cases skip with a message.
if ! command -v dbus-run-session >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1; then
    exec "$@"
fi
exec dbus-run-session -- sh -c '
    HOME=$(mktemp -d) && export HOME
    XDG_RUNTIME_DIR=$HOME/run && export XDG_RUNTIME_DIR && mkdir -m 700 "$XDG_RUNTIME_DIR"
    if printf chaveiro | gnome-keyring-daemon --unlock --components=secrets >/dev/null 2>&1; then
        CATALOGO_CHAVEIRO=1 && export CATALOGO_CHAVEIRO
    fi
    "$@"
    rc=$?
    rm -rf "$HOME"
    exit $rc
' sh "$@"
