# The common python-docx way of joining two documents, for comparison with
# merge_docx: append the second body's elements to the first and relate
# every picture they name to the first document's part. It is not the same
# feature (no section breaks, headers or page restarts); it only shows what
# a usual script costs on the same files.
import copy
import sys
import time

from docx import Document
from docx.opc.constants import RELATIONSHIP_TYPE as RT

first_path, second_path, out_path = sys.argv[1:4]
start = time.monotonic()
master = Document(first_path)
other = Document(second_path)
body = master.element.body
sect = body[-1]
embed = "{http://schemas.openxmlformats.org/officeDocument/2006/relationships}embed"
for element in other.element.body:
    if element.tag.endswith("}sectPr"):
        continue
    copied = copy.deepcopy(element)
    for blip in copied.iter("{http://schemas.openxmlformats.org/drawingml/2006/main}blip"):
        part = other.part.related_parts[blip.get(embed)]
        blip.set(embed, master.part.relate_to(part, RT.IMAGE))
    sect.addprevious(copied)
master.save(out_path)
print(f"{time.monotonic() - start:.2f}")
