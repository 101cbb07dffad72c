# The object store: records, container and main context over SQLite.
