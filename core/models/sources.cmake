# The records and the values stored inside them.
