# The rule-based date detector used by commitment capture.
