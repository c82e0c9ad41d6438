# Where a symbol is: the C library, corvane-read --json and the module say the same for the same
# pixels, and the angle is the one the picture was turned by.

import ctypes
import json
import os
import subprocess

import numpy as np
import pytest
from PIL import Image

import corvane

_GREY = 0x00030808  # CorvanePixelFormat8bppGray


class _Bitmap(ctypes.Structure):
    _fields_ = [(n, ctypes.c_int) for n in ("width", "height", "stride", "pixelFormat")] + [
        ("scan0", ctypes.c_void_p),
        ("lastStatus", ctypes.c_int),
    ]


class _Result(ctypes.Structure):
    _fields_ = [("type", ctypes.c_void_p), ("text", ctypes.POINTER(ctypes.c_uint16))] + [
        (n, ctypes.c_int) for n in ("score", "x0", "y0", "x1", "y1", "step")
    ]


class _Results(ctypes.Structure):
    _fields_ = [("count", ctypes.c_int), ("items", ctypes.POINTER(_Result))]


class _Position(ctypes.Structure):
    _fields_ = [("corners", ctypes.c_double * 8), ("angle", ctypes.c_double)]


def _c_read(grey, effort):
    """[(text, corners, angle)] from libcorvane_tryharder.so itself."""
    library = ctypes.CDLL(os.environ["CORVANE_TRYHARDER"])
    library.CorvaneResultPositions.restype = ctypes.POINTER(_Position)
    pixels = np.ascontiguousarray(grey)
    bitmap = _Bitmap(pixels.shape[1], pixels.shape[0], pixels.shape[1], _GREY, pixels.ctypes.data, 0)
    results = ctypes.POINTER(_Results)()
    height, width = pixels.shape
    assert library.CorvaneReadTryHarder(ctypes.byref(bitmap), 0, 0, height, width, effort, ctypes.byref(results)) == 0
    try:
        positions = library.CorvaneResultPositions(results)
        found = []
        for i in range(results.contents.count):
            text, n = results.contents.items[i].text, 0
            while text[n]:
                n += 1
            c = positions[i].corners
            found.append(("".join(map(chr, text[:n])), tuple((c[2 * k], c[2 * k + 1]) for k in range(4)), positions[i].angle))
        return found
    finally:
        library.CorvaneFreeResults(results)


def _cli_read(path, effort):
    done = subprocess.run([os.environ["CORVANE_READ"], "--json", "--effort", str(effort), os.fspath(path)],
                          capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return [(r["value"], tuple(map(tuple, r["position"])), r["angle"]) for r in json.loads(done.stdout)]


@pytest.mark.parametrize("turned", [0, 90, 180, 270, 8])
def test_the_library_the_command_line_and_the_module_agree(images, tmp_path, turned):
    with Image.open(images["grey"]) as upright:
        picture = upright.rotate(turned, resample=Image.BICUBIC, expand=True, fillcolor=255)
    path = tmp_path / f"turned-{turned}.png"
    picture.save(path)
    effort = corvane.EFFORT_MAX

    from_c = _c_read(np.asarray(picture), effort)
    assert [text for text, _, _ in from_c] == ["CORVANE-128"]
    _, corners, angle = from_c[0]
    # PIL turns counter-clockwise as seen, as the angle counts.
    assert abs((angle - turned + 180) % 360 - 180) < 1

    from_cli = _cli_read(path, effort)
    assert len(from_cli) == 1 and from_cli[0][0] == "CORVANE-128"
    # The command line prints hundredths.
    assert np.allclose(from_cli[0][1], corners, atol=0.0051)
    assert abs((from_cli[0][2] - angle + 180) % 360 - 180) < 0.0051

    (result,) = corvane.read(path, effort=effort)
    assert (result.text, result.position, result.angle) == from_c[0]


def test_the_plain_read_says_nothing_of_where(images):
    (result,) = corvane.read(images["grey"])
    assert result.position is None and result.angle is None
