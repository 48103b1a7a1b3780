#!/usr/bin/env python3
"""Checks a headless trace (``--trace FILE``) against the contract in docs/trace.md.

Usage: python3 tools/checks/check_trace.py FILE [FILE ...]   ("-" reads standard input)

Prints one line per fault, ``FILE:LINE: what is wrong``, and exits 1 when there
is any; otherwise prints one summary line per file and exits 0. Python 3
standard library only.
"""
import json
import sys

# The field types, as engine/core/trace.cpp writes them.
STRING = "string"
NONEMPTY = "non-empty string"
INTEGER = "integer"
DECIMAL = "number with four decimals"
BOOLEAN = "boolean"
VEC3 = "array of three numbers with four decimals"

COMMON = [("t", DECIMAL), ("frame", INTEGER), ("kind", NONEMPTY)]

# Every kind with its own fields, in the order they are written after the common ones.
KINDS = {
    "event": [("name", NONEMPTY)],
    "log": [("text", STRING)],
    "sound": [("op", NONEMPTY), ("clip", INTEGER)],
    "anim": [("object", STRING), ("trigger", STRING)],
    "scene": [("name", NONEMPTY), ("index", INTEGER)],
    "prefs": [("key", NONEMPTY), ("value", INTEGER)],
    "timescale": [("scale", DECIMAL), ("step", DECIMAL)],
    "feel": [("cue", NONEMPTY), ("seconds", DECIMAL)],
    "spawn": [("object", STRING), ("template", NONEMPTY)],
    "destroy": [("object", STRING), ("template", STRING)],
    "active": [("object", STRING), ("value", BOOLEAN)],
    "text": [("object", STRING), ("value", STRING)],
    "pose": [("object", NONEMPTY), ("pos", VEC3), ("yaw", DECIMAL)],
    "look": [("object", NONEMPTY), ("body", VEC3), ("hat", STRING)],
}

# Lower bounds of the numbers that have one.
MINIMUM = {("*", "t"): 0, ("*", "frame"): 0, ("scene", "index"): -1, ("sound", "clip"): -1,
           ("timescale", "scale"): 0, ("timescale", "step"): 0.0001, ("feel", "seconds"): 0}


class Decimal(float):
    """A JSON number with a fraction or exponent, remembering how it was written."""

    def __new__(cls, text):
        self = float.__new__(cls, text)
        self.text = text
        return self


class Integer(int):
    """A JSON integer, remembering how it was written."""

    def __new__(cls, text):
        self = int.__new__(cls, text)
        self.text = text
        return self


def _object(pairs):
    keys = [k for k, _ in pairs]
    dup = sorted({k for k in keys if keys.count(k) > 1})
    if dup:
        raise ValueError("duplicate field " + ", ".join(repr(k) for k in dup))
    return dict(pairs)


def _constant(name):
    raise ValueError(name + " is not a JSON number")


def _type_fault(value, want):
    """None when value is of the type want, else what it is."""
    if want in (STRING, NONEMPTY):
        if not isinstance(value, str):
            return article(json_type(value))
        if want == NONEMPTY and not value:
            return "empty"
    elif want == BOOLEAN:
        if not isinstance(value, bool):
            return article(json_type(value))
    elif want == INTEGER:
        if not isinstance(value, Integer):
            return article(json_type(value)) + (" " + value.text if isinstance(value, Decimal) else "")
    elif want == VEC3:
        if not isinstance(value, list):
            return article(json_type(value))
        if len(value) != 3:
            return "an array of %d" % len(value)
        for v in value:
            what = _type_fault(v, DECIMAL)
            if what:
                return "an array holding " + what
    elif want == DECIMAL:
        if not isinstance(value, (Decimal, Integer)):
            return article(json_type(value))
        whole, dot, frac = value.text.lstrip("-").partition(".")
        if not (dot and len(frac) == 4 and whole.isdigit() and frac.isdigit()):
            return "written " + value.text
    return None


def article(word):
    return ("an " if word[0] in "aeiou" else "a ") + word


def json_type(value):
    if isinstance(value, bool):
        return "boolean"
    if isinstance(value, (int, float)):
        return "number"
    if isinstance(value, str):
        return "string"
    if value is None:
        return "null"
    return "array" if isinstance(value, list) else "object"


def check_lines(lines):
    """Checks the lines of one trace (bytes or str, each with its newline).

    Returns (faults, summary): faults is a list of (line number, message);
    summary counts the good records.
    """
    faults = []
    last = None  # (t, frame, line number) of the last good record
    records = 0
    kinds = {}
    n = 0
    for n, raw in enumerate(lines, 1):
        def fault(msg):
            faults.append((n, msg))

        if isinstance(raw, bytes):
            try:
                raw = raw.decode("utf-8")
            except UnicodeDecodeError as e:
                fault("not UTF-8 (byte %d)" % (e.start + 1))
                continue
        if not raw.endswith("\n"):
            fault("no newline at the end of the last line")
        text = raw.rstrip("\n")
        try:
            rec = json.loads(text, object_pairs_hook=_object, parse_float=Decimal, parse_int=Integer,
                             parse_constant=_constant)
        except ValueError as e:
            fault("not one JSON object: %s" % e)
            continue
        if not isinstance(rec, dict):
            fault("not one JSON object but %s" % article(json_type(rec)))
            continue

        kind = rec.get("kind")
        known = isinstance(kind, str) and kind in KINDS
        fields = COMMON + (KINDS[kind] if known else [])
        if not known and isinstance(kind, str) and kind:
            fault("unknown kind %s" % json.dumps(kind))
        bad = False
        for name, want in fields:
            if name not in rec:
                fault("%s record without the field '%s'" % (kind if known else "a", name))
                bad = True
                continue
            what = _type_fault(rec[name], want)
            if what:
                fault("'%s' should be %s, is %s" % (name, article(want), what))
                bad = True
                continue
            low = MINIMUM.get((kind if known else "*", name), MINIMUM.get(("*", name)))
            if low is not None and rec[name] < low:
                fault("'%s' is %s, below %s" % (name, rec[name].text, low))
                bad = True
        extra = [k for k in rec if k not in dict(fields)]
        if extra and known:
            fault("%s record with the unknown field%s %s"
                  % (kind, "s" if len(extra) > 1 else "", ", ".join("'%s'" % k for k in extra)))
            bad = True
        order = [k for k in rec if k in dict(fields)]
        if not bad and order != [k for k, _ in fields]:
            fault("fields written in the order %s, not %s" % (", ".join(order), ", ".join(k for k, _ in fields)))
        if n == 1 and kind != "scene":
            fault("the first record is not the scene record")
        if "t" in rec and "frame" in rec and not _type_fault(rec["t"], DECIMAL) \
                and not _type_fault(rec["frame"], INTEGER):
            t, frame = rec["t"], rec["frame"]
            if last:
                if t < last[0]:
                    fault("time goes back: t %s after %s on line %d" % (t.text, last[0].text, last[2]))
                if frame < last[1]:
                    fault("frame goes back: %s after %s on line %d" % (frame.text, last[1].text, last[2]))
                elif frame == last[1] and t > last[0]:
                    fault("frame %s has two times: t %s here, %s on line %d"
                          % (frame.text, t.text, last[0].text, last[2]))
            last = (t, frame, n)
        if not bad and known:
            records += 1
            kinds[kind] = kinds.get(kind, 0) + 1
    if n == 0:
        faults.append((1, "empty trace: no scene record"))
    return faults, {"records": records, "kinds": kinds, "last": last}


def check_file(path, out=None):
    """Checks one trace file, printing its faults or its summary. Returns the fault count."""
    out = out or sys.stdout
    try:
        if path == "-":
            lines = sys.stdin.buffer.readlines()
        else:
            with open(path, "rb") as f:
                lines = f.readlines()
    except OSError as e:
        print("%s: cannot read: %s" % (path, e.strerror), file=out)
        return 1
    faults, summary = check_lines(lines)
    for n, msg in faults:
        print("%s:%d: %s" % (path, n, msg), file=out)
    if not faults:
        last = summary["last"]
        kinds = ", ".join("%d %s" % (c, k) for k, c in sorted(summary["kinds"].items()))
        print("%s: ok, %d records up to frame %s, t %s (%s)"
              % (path, summary["records"], last[1].text, last[0].text, kinds), file=out)
    return len(faults)


def main(argv):
    if len(argv) < 2 or argv[1] in ("-h", "--help"):
        print(__doc__.strip().splitlines()[2], file=sys.stderr)
        return 2
    faults = sum(check_file(p) for p in argv[1:])
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
