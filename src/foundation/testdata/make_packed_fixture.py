#!/usr/bin/env python3
"""Writes packed_resource.bin, a packed resource made without the program's own code.

The unpacker's tests read it, so a layout constant that drifts in the C++ code (and in
the test packer that shares its constants) is caught. Everything below is written from
the format's description:

  packed   = scrambled zip with one member "_" holding the encryption layer
  layer    = 48-byte region with the 16 key bytes at fixed positions, the other 32 bytes
             the start of the container; the container goes on after the region
             (shorter containers: the 16 key bytes first, then the container)
  password = the 16 key bytes as 32 uppercase hex digits
  container= version 1 | salt 16 | iv 16 | AES-256-CBC (PKCS#7) | HMAC-SHA256 32 over all before;
             PBKDF2-HMAC-SHA256, 10000 rounds, 64 bytes: cipher key, then HMAC key
  plain    = a scrambled zip again, whose member "_" is the resource
  scramble = drop the 4-byte zip signature; bit-reverse the bytes at positions 0, 3, 6, ...;
             deal round-robin into 7 lanes; store lanes 3 0 5 1 6 2 4 in that order, lanes
             1, 4 and 6 with their bytes reversed

Salt, iv and key are fixed so the output is the same on every run. AES comes from the
openssl command line tool. Run from anywhere: python3 make_packed_fixture.py
"""
import hashlib
import hmac
import io
import os
import subprocess
import zipfile

RESOURCE = b"Ordwell packed fixture: made by hand, read by the unpacker.\n"
KEY = bytes(range(0xA0, 0xB0))
SALT = bytes(range(0x10, 0x20))
IV = bytes(range(0x20, 0x30))

LANES = 7
BIT_REVERSE_PERIOD = 3
STORAGE_ORDER = [3, 0, 5, 1, 6, 2, 4]
REVERSED_LANES = {1, 4, 6}
REGION = 48
KEY_POSITIONS = [5, 41, 12, 0, 33, 19, 27, 8, 46, 2, 38, 15, 23, 30, 11, 44]


def zip_one(data):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr(zipfile.ZipInfo("_", date_time=(2020, 1, 1, 0, 0, 0)), data, zipfile.ZIP_DEFLATED)
    return out.getvalue()


def bit_reversed(b):
    return int(f"{b:08b}"[::-1], 2)


def scramble(archive):
    assert archive[:4] == b"PK\x03\x04"
    stream = archive[4:]
    lanes = [bytearray() for _ in range(LANES)]
    for i, b in enumerate(stream):
        lanes[i % LANES].append(bit_reversed(b) if i % BIT_REVERSE_PERIOD == 0 else b)
    out = bytearray()
    for lane in STORAGE_ORDER:
        out += lanes[lane][::-1] if lane in REVERSED_LANES else lanes[lane]
    return bytes(out)


def container(plain, password):
    keys = hashlib.pbkdf2_hmac("sha256", password.encode(), SALT, 10000, 64)
    cipher = subprocess.run(["openssl", "enc", "-aes-256-cbc", "-K", keys[:32].hex(), "-iv", IV.hex()],
                            input=plain, capture_output=True, check=True).stdout
    body = bytes([1]) + SALT + IV + cipher
    return body + hmac.new(keys[32:], body, hashlib.sha256).digest()


def layer(data):
    if len(data) < REGION:
        return KEY + data
    region = bytearray(REGION)
    rest = iter(data)
    for i in range(REGION):
        if i not in KEY_POSITIONS:
            region[i] = next(rest)
    for k, position in enumerate(KEY_POSITIONS):
        region[position] = KEY[k]
    return bytes(region) + data[REGION - len(KEY_POSITIONS):]


inner = scramble(zip_one(RESOURCE))
packed = scramble(zip_one(layer(container(inner, KEY.hex().upper()))))
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "packed_resource.bin"), "wb") as f:
    f.write(packed)
