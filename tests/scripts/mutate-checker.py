#!/usr/bin/env python3
"""Fails when a checker's rule can be taken out without its fixture noticing.

Loads a Python checker as a module and, one change at a time, takes a piece of a rule out: an
alternative of one of its patterns, a whole pattern, one of its tables emptied, an entry of a
tuple, a branch of its code never taken, a filter that lets everything through, or a condition
inside an expression turned round (`and` for `or`, `!=` for `==`, `not in` for `in`, one side of
an `and` or `or` dropped). Each change must alter what the checker prints over its fixture tree;
a change that leaves the listing as it was names a rule no fixture line guards.

Usage: mutate-checker.py CHECKER FIXTURE_TREE
"""
import ast
import contextlib
import importlib.util
import io
import re
import sys

NEVER = re.compile(r"(?!)")


def alternatives(pattern):
    """Each (start, end) of an alternative in the pattern, in a group or at its top, where the
    group has more than one."""
    groups = [[0, [0]]]  # each open group: its start and where its alternatives begin
    found = []
    index = 0
    in_class = False
    while index < len(pattern):
        char = pattern[index]
        if char == "\\":
            index += 2
            continue
        if in_class:
            in_class = char != "]"
        elif char == "[":
            in_class = True
            if pattern[index + 1:index + 2] == "]":
                index += 1
        elif char == "(":
            start = index + 1
            if pattern[start:start + 1] == "?":
                named = re.match(r"\?(?:P<\w+>|[:=!]|<[=!])", pattern[start:])
                start += named.end() if named else 1
            groups.append([start, [start]])
        elif char == "|":
            groups[-1][1].append(index + 1)
        elif char == ")":
            found.extend(spans(groups.pop(), index))
        index += 1
    found.extend(spans(groups.pop(), len(pattern)))
    return found


def spans(group, end):
    starts = group[1]
    if len(starts) < 2:
        return []
    ends = [start - 1 for start in starts[1:]] + [end]
    # With its bar: the one before it, or for the first alternative the one after it.
    return [(start - 1, stop) if number else (start, stop + 1) for number, (start, stop) in enumerate(zip(starts, ends))]


def mutations(module):
    """Each change as (its name, a function that applies it and one that undoes it)."""
    for name, value in vars(module).items():
        if name.startswith("_") or not name.isupper():
            continue
        if isinstance(value, re.Pattern):
            yield from pattern_mutations(module, name, value, lambda v, n=name: setattr(module, n, v))
        elif isinstance(value, dict):
            for key, entry in value.items():
                if isinstance(entry, tuple):
                    for place, part in enumerate(entry):
                        if isinstance(part, re.Pattern):
                            def put(v, table=value, key=key, place=place):
                                entry = list(table[key])
                                entry[place] = v
                                table[key] = tuple(entry)
                            yield from pattern_mutations(module, f"{name}[{key}]", part, put)
            yield from emptied(module, name, value)
        elif isinstance(value, (list, set, frozenset, tuple)) and value:
            yield from emptied(module, name, value)
            if isinstance(value, tuple):
                yield from each_entry_taken_out(module, name, value)


def pattern_mutations(module, name, pattern, put):
    yield f"{name} matches nothing", lambda: put(NEVER), lambda: put(pattern)
    text = pattern.pattern
    for start, end in alternatives(text):
        cut = text[:start] + text[end:]
        try:
            changed = re.compile(cut, pattern.flags)
        except re.error:
            continue
        yield (f"{name} without {text[start:end].strip('|')!r}",
               lambda changed=changed: put(changed), lambda: put(pattern))


def emptied(module, name, value):
    yield f"{name} emptied", lambda: setattr(module, name, type(value)()), lambda: setattr(module, name, value)


def each_entry_taken_out(module, name, value):
    """A tuple names what the checker reads or the rules it keeps, each entry meant: one at a time
    taken out. (Lists and sets hold exceptions and vocabularies, guarded as a whole.)"""
    for place, entry in enumerate(value):
        rest = value[:place] + value[place + 1:]
        yield (f"{name} without {entry!r}", lambda rest=rest: setattr(module, name, rest),
               lambda: setattr(module, name, value))


def branch_mutations(source):
    """Each change of the checker's code as (its name, the changed module's code): an if never
    taken, a comprehension's filter that keeps everything, a condition turned round."""
    nodes = list(ast.walk(ast.parse(source)))
    for place, node in enumerate(nodes):
        if "__name__" in ast.unparse(node) and isinstance(node, (ast.If, ast.BoolOp, ast.Compare)):
            continue
        for name, change in node_changes(node):
            tree = ast.parse(source)
            target = list(ast.walk(tree))[place]
            tree = Replace(target, change(target)).visit(tree)
            line = (node.ifs[0] if isinstance(node, ast.comprehension) else node).lineno
            yield f"line {line}: {name}", compile(ast.fix_missing_locations(tree), "checker", "exec")


# A comparison and the one that answers the opposite.
OPPOSITE = {ast.Eq: ast.NotEq, ast.NotEq: ast.Eq, ast.In: ast.NotIn, ast.NotIn: ast.In, ast.Is: ast.IsNot,
            ast.IsNot: ast.Is, ast.Lt: ast.GtE, ast.GtE: ast.Lt, ast.Gt: ast.LtE, ast.LtE: ast.Gt}


def node_changes(node):
    """Each change of one node as (its name, a function from the node to the node in its place)."""
    if isinstance(node, ast.If):
        yield (f"the branch of 'if {ast.unparse(node.test)}' never taken",
               lambda n: replaced(n, test=ast.Constant(False)))
    elif isinstance(node, ast.comprehension) and node.ifs:
        yield f"the filter 'if {ast.unparse(node.ifs[0])}' keeps everything", lambda n: replaced(n, ifs=[])
    elif isinstance(node, ast.BoolOp):
        other = ast.Or() if isinstance(node.op, ast.And) else ast.And()
        yield (f"'{ast.unparse(node)}' with {type(other).__name__.lower()}",
               lambda n: ast.BoolOp(op=other, values=n.values))
        for place, value in enumerate(node.values):
            yield (f"'{ast.unparse(node)}' without '{ast.unparse(value)}'",
                   lambda n, place=place: without_operand(n, place))
    elif isinstance(node, ast.Compare):
        for place, op in enumerate(node.ops):
            if type(op) in OPPOSITE:
                yield (f"'{ast.unparse(node)}' turned round", lambda n, place=place: replaced(
                    n, ops=n.ops[:place] + [OPPOSITE[type(n.ops[place])]()] + n.ops[place + 1:]))


def replaced(node, **fields):
    for name, value in fields.items():
        setattr(node, name, value)
    return node


def without_operand(node, place):
    rest = node.values[:place] + node.values[place + 1:]
    return rest[0] if len(rest) == 1 else ast.BoolOp(op=node.op, values=rest)


class Replace(ast.NodeTransformer):
    """Puts a node in the place of another, found by identity."""

    def __init__(self, target, replacement):
        self.target, self.replacement = target, replacement

    def visit(self, node):
        return self.replacement if node is self.target else self.generic_visit(node)


def load(path, code=None):
    spec = importlib.util.spec_from_file_location("checker", path)
    module = importlib.util.module_from_spec(spec)
    if code is None:
        spec.loader.exec_module(module)
    else:
        exec(code, vars(module))
    return module


def listing(module, tree):
    output = io.StringIO()
    sys.argv = ["checker", tree]
    try:
        with contextlib.redirect_stdout(output), contextlib.redirect_stderr(output):
            status = module.main()
    except Exception as error:  # a change that breaks the checker is caught too
        return f"raised {error!r}"
    return f"{output.getvalue()}status {status}"


def main():
    checker, tree = sys.argv[1], sys.argv[2]
    module = load(checker)
    expected = listing(module, tree)
    unguarded = []
    for name, apply, undo in list(mutations(module)):
        apply()
        try:
            if listing(module, tree) == expected:
                unguarded.append(name)
        finally:
            undo()
    with open(checker, encoding="utf-8") as source:
        for name, code in branch_mutations(source.read()):
            if listing(load(checker, code), tree) == expected:
                unguarded.append(name)
    for name in unguarded:
        print(f"{checker}: no fixture line notices: {name}")
    return 1 if unguarded else 0


if __name__ == "__main__":
    sys.exit(main())
