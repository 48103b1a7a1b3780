#!/usr/bin/env python3
"""Unit test of tools/checks/check_trace.py: python3 tools/checks/check_trace_test.py"""
import contextlib
import io
import os
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # no __pycache__ in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_trace  # noqa: E402

# One record of every kind, as engine/core/trace.cpp writes them.
GOOD = """\
{"t":0.0000,"frame":0,"kind":"scene","name":"Level1","index":1}
{"t":0.0000,"frame":0,"kind":"prefs","key":"lvl","value":1}
{"t":0.0167,"frame":1,"kind":"event","name":"Gamestart"}
{"t":0.0167,"frame":1,"kind":"log","text":"NullReferenceException: \\"x\\" is missing"}
{"t":0.0167,"frame":1,"kind":"sound","op":"starttimer","clip":-1}
{"t":0.0333,"frame":2,"kind":"anim","object":"Enemy1/Body","trigger":"die"}
{"t":0.0333,"frame":2,"kind":"timescale","scale":0.2500,"step":0.0050}
{"t":0.0500,"frame":3,"kind":"spawn","object":"Bullet","template":"templates/bullet.json"}
{"t":0.0500,"frame":3,"kind":"destroy","object":"BrokenChair/Leg1","template":""}
{"t":0.0500,"frame":3,"kind":"active","object":"UI/Transition","value":true}
{"t":0.0667,"frame":4,"kind":"text","object":"UI/IngamePanel/Kills","value":"2"}
{"t":0.0667,"frame":4,"kind":"pose","object":"Enemy1","pos":[-4.0000,0.0500,1.2500],"yaw":-90.0000}
{"t":0.0667,"frame":4,"kind":"feel","cue":"hitstop","seconds":0.0600}
{"t":0.0667,"frame":4,"kind":"look","object":"Player","body":[0.2500,0.5500,1.0000],"hat":"crown"}
"""

# A broken line appended to GOOD (as line 15), and a word of the fault it must raise.
BROKEN = [
    ("not json", "not one JSON object"),
    ('{"t":0.0667,"frame":4,"kind":"event"}', "without the field 'name'"),
    ('{"t":0.0667,"frame":4}', "without the field 'kind'"),
    ('{"t":0.0667,"frame":"4","kind":"event","name":"a"}', "'frame' should be an integer"),
    ('{"t":0.0667,"frame":4,"kind":"active","object":"a","value":1}', "'value' should be a boolean"),
    ('{"t":0.0667,"frame":4,"kind":"feel","cue":"kick","seconds":-0.1500}', "below 0"),
    ('{"t":0.07,"frame":4,"kind":"event","name":"a"}', "four decimals"),
    ('{"t":0.0667,"frame":4,"kind":"jump","name":"a"}', "unknown kind"),
    ('{"t":0.0667,"frame":4,"kind":"event","name":"a","x":1}', "unknown field 'x'"),
    ('{"t":0.0500,"frame":4,"kind":"event","name":"a"}', "time goes back"),
    ('{"t":0.0667,"frame":4,"kind":"pose","object":"P","pos":[1.0000,2.0000],"yaw":0.0000}', "an array of 2"),
    ('{"t":0.0667,"frame":4,"kind":"pose","object":"P","pos":[1.0000,2,3.0000],"yaw":0.0000}', "'pos' should be"),
    ('{"t":0.0667,"frame":4,"kind":"pose","object":"P","pos":"here","yaw":0.0000}', "'pos' should be an array"),
    ('{"t":0.0667,"frame":4,"kind":"pose","object":"","pos":[0.0000,0.0000,0.0000],"yaw":0.0000}', "'object'"),
    ('{"t":0.0667,"frame":4,"kind":"look","object":"P","body":[1.0000,0.0000],"hat":""}', "an array of 2"),
    ('{"t":0.0667,"frame":4,"kind":"look","object":"P","body":[1.0000,0.0000,0.0000]}', "without the field 'hat'"),
    ('{"t":0.0667,"frame":3,"kind":"event","name":"a"}', "frame goes back"),
]


def run(text):
    """Exit code and output of the checker on one trace file."""
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "trace.jsonl")
        with open(path, "w") as f:
            f.write(text)
        out = io.StringIO()
        with contextlib.redirect_stdout(out):
            code = check_trace.main(["check_trace.py", path])
        return code, out.getvalue().replace(path, "trace")


class CheckTraceTest(unittest.TestCase):
    def test_good_trace_passes(self):
        code, out = run(GOOD)
        self.assertEqual(code, 0, out)
        self.assertRegex(out, r"^trace: ok, 14 records")

    def test_broken_lines_fail_naming_the_line(self):
        for line, fault in BROKEN:
            with self.subTest(line=line):
                code, out = run(GOOD + line + "\n")
                self.assertEqual(code, 1, out)
                self.assertIn("trace:15: ", out)
                self.assertIn(fault, out)
                self.assertNotIn("trace:13:", out)

    def test_first_record_is_the_scene(self):
        code, out = run(GOOD.split("\n", 1)[1])
        self.assertEqual(code, 1)
        self.assertIn("trace:1: the first record is not the scene record", out)


if __name__ == "__main__":
    unittest.main()
