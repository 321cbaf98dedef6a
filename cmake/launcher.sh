#!/bin/sh
# Starts the game, which looks for its assets in the working folder. Options are passed on to it.
cd "$(dirname "$(readlink -f "$0")")" && exec ./trailwarden "$@"
