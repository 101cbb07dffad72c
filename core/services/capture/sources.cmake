# The quick-add parser and commitment capture.
