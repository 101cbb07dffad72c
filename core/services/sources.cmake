# Stateless namespaces and stateful services.
