# shared helpers for the sound recipes
