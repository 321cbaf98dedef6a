"""Makes damaged or cut Ogg files from a whole one, page by page, as a lost download, a faulty copy or a cutting tool
leaves them.

oggpages.py lose-page|headers-only|damage-packets|cut-middle|unknown-end|end-runs-back|beyond-1|beyond-2|beyond-3|beyond-2-and-3 IN OUT
"""
import struct
import sys

HEADER = struct.Struct("<4sBBqIIIB")  # capture, version, flags, granule position, serial, sequence, checksum, segments


def checksum_table():
    table = []
    for byte in range(256):
        value = byte << 24
        for _ in range(8):
            value = ((value << 1) ^ 0x04C11DB7 if value & 0x80000000 else value << 1) & 0xFFFFFFFF
        table.append(value)
    return table


TABLE = checksum_table()


def checksum(data):
    value = 0
    for byte in data:
        value = ((value << 8) & 0xFFFFFFFF) ^ TABLE[((value >> 24) & 0xFF) ^ byte]
    return value


class Page:
    def __init__(self, data, at):
        (_, _, self.flags, self.granule, self.serial, self.sequence, _, count) = HEADER.unpack_from(data, at)
        self.lacing = list(data[at + HEADER.size:at + HEADER.size + count])
        start = at + HEADER.size + count
        self.body = bytearray(data[start:start + sum(self.lacing)])
        self.size = start + len(self.body) - at

    def packets(self):
        """The start and end in the body of each packet that ends on this page, and of one left open at its end."""
        spans, start, at = [], 0, 0
        for value in self.lacing:
            at += value
            if value < 255:
                spans.append((start, at))
                start = at
        if start < at:
            spans.append((start, at))
        return spans

    def bytes(self):
        head = HEADER.pack(b"OggS", 0, self.flags, self.granule, self.serial, self.sequence, 0, len(self.lacing))
        data = bytearray(head + bytes(self.lacing) + self.body)
        struct.pack_into("<I", data, 22, checksum(data))
        return bytes(data)


def pages(data):
    found, at = [], 0
    while at < len(data):
        page = Page(data, at)
        found.append(page)
        at += page.size
    return found


def write(name, kept):
    with open(name, "wb") as file:
        file.write(b"".join(page.bytes() for page in kept))


def main():
    operation, source, target = sys.argv[1:4]
    with open(source, "rb") as file:
        every = pages(file.read())
    # The first two pages hold the three headers, as the common encoder writes them.
    headers, audio = every[:2], every[2:]
    if operation == "lose-page":
        middle = len(audio) // 2
        write(target, headers + audio[:middle] + audio[middle + 1:])
    elif operation == "headers-only":
        write(target, headers)
    elif operation == "damage-packets":
        # An audio packet starts with a zero bit; a one makes it no audio packet at all.
        for page in audio:
            for start, end in page.packets():
                if end > start:
                    page.body[start] |= 1
        write(target, headers + audio)
    elif operation == "cut-middle":
        # As a cutting tool that counts from where the cut begins, a little after the first kept page starts, and
        # renumbers the pages.
        quarter = len(audio) // 4
        kept = audio[quarter:len(audio) - quarter]
        start = audio[quarter - 1].granule + 6000
        for sequence, page in enumerate(headers + kept):
            page.sequence = sequence
        for page in kept:
            page.granule -= start
        kept[-1].flags |= 4
        write(target, headers + kept)
    elif operation == "unknown-end":
        # A last page that gives no position, as a tool that writes positions only where it knows them leaves it.
        audio[-1].granule = -1
        write(target, headers + audio)
    elif operation == "end-runs-back":
        # A last page whose position lies before that of the page before it.
        audio[-1].granule = audio[-2].granule * 3 // 5
        write(target, headers + audio)
    elif operation == "beyond-2-and-3":
        # Two pages that claim far more than they hold, the one before the last with 2^62 and the one before it with
        # the largest position there is, so that no two pages but the last agree on where the sound begins.
        audio[-2].granule = 1 << 62
        audio[-3].granule = (1 << 63) - 1
        write(target, headers + audio)
    elif operation.startswith("beyond-"):
        # A page that claims far more than its packets hold: the last, the one before it with 2^62, or the third from
        # the end with 2^40, as a faulty copy or an editor leaves it.
        back = int(operation[len("beyond-"):])
        audio[-back].granule = 1 << (62 if back == 2 else 40)
        write(target, headers + audio)
    else:
        sys.exit(__doc__)


main()
