"""The work Tallimar does per list page, written as a Python 3 script with the standard library only.

It is the yardstick of bench/side-by-side: the page is decoded by its declared character set (the
reply's Content-Type, replaced by a META declaration of the page), the cells are cut out with the
register client's patterns, and the cut of CellText is applied. The results are the same as
Tallimar's on the same bytes; side_by_side.py checks that before it times anything.
"""

import codecs
import re

# PCRE's "." under the ANY newline convention stops at CR, LF, VT, FF, NEL, LS and PS; Python's
# "." stops at LF alone, so the cell content is spelt out as the same class.
_CELL_CONTENT = "([^\n\r\x0b\x0c\x85\u2028\u2029]*?)"
NUMBER_CELL_PATTERN = re.compile('<td class="datacell" align="center">' + _CELL_CONTENT + "</td>")
HOLDER_NUMBER_PATTERN = re.compile('<td align="center"' + _CELL_CONTENT + "</td>")
HOLDER_DETAIL_PATTERN = re.compile('class="datacell' + _CELL_CONTENT + "</td>")

_CHARSET_PARAMETER = re.compile(r"""charset\s*=\s*["']?([^"';\s]+)""", re.IGNORECASE)
_META_TAG = re.compile(rb"<meta\s([^>]*)>", re.IGNORECASE)
_META_ATTRIBUTE = re.compile(rb"""([a-zA-Z-]+)\s*=\s*(?:"([^"]*)"|'([^']*)'|([^\s>]+))""")

DETAILS_PER_REGISTRATION = 7
DETAIL_LINE_LIMIT = 5957
DETAIL_LABELS = (
    "分类号:",
    "软件全称:",
    "软件简称:",
    "版本号:",
    "著作权人（国籍）:",
    "首次发表日期:",
    "登记日期:",
)
NUMBER_LINE_LABEL = "登记号："
SEPARATOR_LINE = "========================="


def _charset_of_content_type(content_type):
    found = _CHARSET_PARAMETER.search(content_type)
    if found:
        return found.group(1)
    return "iso-8859-1" if content_type.lower().startswith("text/") else ""


def _declared_content_type(body):
    """The Content-Type of the page's last META declaration, or None."""
    declared = None
    for tag in _META_TAG.finditer(body):
        attributes = {}
        for name, double, single, bare in _META_ATTRIBUTE.findall(tag.group(1)):
            attributes[name.lower()] = double or single or bare
        if b"charset" in attributes:
            declared = 'text/html; charset="' + attributes[b"charset"].decode("latin-1") + '"'
        elif attributes.get(b"http-equiv", b"").lower() == b"content-type" and b"content" in attributes:
            declared = attributes[b"content"].decode("latin-1")
    return declared


def decode_page(content_type, body):
    """The body as text, decoded by the character set the reply and the page declare."""
    if content_type.split(";")[0].strip().lower() == "text/html":
        declared = _declared_content_type(body)
        if declared is not None:
            content_type = declared
    charset = _charset_of_content_type(content_type)
    try:
        codecs.lookup(charset)
    except LookupError:
        return body.decode("latin-1")
    return body.decode(charset, "replace")


def cell_text(match):
    """The cut of CellText: after the first '">' (else the first character), up to the first '<'."""
    tag_end = match.find('">')
    rest = match[tag_end + 2 :] if tag_end >= 0 else match[1:]
    content_end = rest.find("<")
    return rest[:content_end] if content_end > 0 else ""


def match_values(page, pattern):
    return [found.group(0) for found in pattern.finditer(page)]


def number_page_work(content_type, body):
    """The range query's work on one page: the text of the third number cell, or None."""
    matches = match_values(decode_page(content_type, body), NUMBER_CELL_PATTERN)
    return cell_text(matches[2]) if len(matches) > 2 else None


def holder_report(reg_no_cells, detail_cells):
    """Nine lines per registration: its number, seven labelled details and the separator."""
    lines = []
    detail_index = 0
    for reg_no_cell in reg_no_cells:
        lines.append(NUMBER_LINE_LABEL + cell_text(reg_no_cell))
        while True:
            cell = detail_cells[detail_index]
            if detail_index < DETAIL_LINE_LIMIT:
                lines.append(DETAIL_LABELS[detail_index % DETAILS_PER_REGISTRATION] + cell_text(cell))
            detail_index += 1
            if detail_index % DETAILS_PER_REGISTRATION == 0:
                break
        lines.append(SEPARATOR_LINE)
    return lines


def holder_page_work(content_type, body):
    """The holder query's work on its page: both holder patterns and the report."""
    page = decode_page(content_type, body)
    return holder_report(match_values(page, HOLDER_NUMBER_PATTERN), match_values(page, HOLDER_DETAIL_PATTERN))
