# The procedural plant renderer.
