#!/usr/bin/python3
"""Reads what the local register's window and tallimar-cli wrote, independently of both; used by
scripts/window-e2e-register.

    window-e2e-files.py rows [--sort FIELD [--descending]]
        JSON lines of `tallimar-cli search --format jsonl` on standard input, printed as the
        window's table shows them: a line per registration, its ten columns separated by TABs,
        first and last seen in local time to the minute. --sort orders them as a click on a
        column header does: by FIELD (a JSON key), those without it first, the same text in
        registration-number order; --descending turns both round.
    window-e2e-files.py csv FILE
        the rows of a CSV export (header first), their fields separated by TABs; exit 1 when the
        file is not UTF-8 with a byte-order mark.
    window-e2e-files.py xlsx FILE
        the rows of the first sheet of a workbook, as csv prints them (openpyxl).
    window-e2e-files.py xlsx-form FILE
        how the workbook is laid out, as one line: "text cells, bold header, frozen at A2" when
        every cell is a text cell, every header cell bold and the first row frozen; else what
        differs.
"""
import csv
import datetime
import io
import json
import signal
import sys

COLUMNS = ('registrationNumber', 'fullName', 'shortName', 'version', 'holderWithNationality',
           'classification', 'firstPublished', 'registered', 'firstSeen', 'lastSeen')


def seen(text):
    moment = datetime.datetime.fromisoformat(text.replace('Z', '+00:00'))
    return moment.astimezone().strftime('%Y-%m-%d %H:%M')


def row_of(registration):
    cells = []
    for key in COLUMNS:
        value = registration.get(key)
        if key == 'holderWithNationality' and value is None:
            value = registration.get('cell')
        if key in ('firstSeen', 'lastSeen'):
            value = seen(value)
        cells.append('' if value is None else value.replace('\t', ' ').replace('\r', ' ').replace('\n', ' '))
    return cells


def rows(args):
    registrations = [json.loads(line) for line in sys.stdin if line.strip()]
    if args[:1] == ['--sort']:
        field = args[1]
        registrations.sort(key=lambda r: (r.get(field) is not None, r.get(field) or '', r['registrationNumber']),
                           reverse=args[2:3] == ['--descending'])
    for registration in registrations:
        print('\t'.join(row_of(registration)))


def csv_rows(path):
    data = open(path, 'rb').read()
    if not data.startswith(b'\xef\xbb\xbf'):
        raise SystemExit(f'{path}: no UTF-8 byte-order mark')
    for fields in csv.reader(io.StringIO(data[3:].decode('utf-8'), newline='')):
        print('\t'.join(fields))


def workbook_sheet(path):
    import openpyxl
    return openpyxl.load_workbook(path).worksheets[0]


def xlsx_rows(path):
    for values in workbook_sheet(path).iter_rows(values_only=True):
        print('\t'.join('' if value is None else str(value) for value in values))


def xlsx_form(path):
    sheet = workbook_sheet(path)
    found = []
    other = [cell.coordinate for row in sheet.iter_rows() for cell in row
             if cell.value is not None and cell.data_type != 's']
    found.append('text cells' if not other else f'cells not text: {" ".join(other[:5])}')
    plain = [cell.coordinate for cell in sheet[1] if not cell.font.b]
    found.append('bold header' if not plain else f'header not bold: {" ".join(plain)}')
    found.append(f'frozen at {sheet.freeze_panes}')
    print(', '.join(found))


def main():
    # A reader that has seen enough may close the pipe.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    args = sys.argv[1:]
    if not args:
        raise SystemExit(__doc__)
    if args[0] == 'rows':
        rows(args[1:])
    elif args[0] == 'csv' and len(args) == 2:
        csv_rows(args[1])
    elif args[0] == 'xlsx' and len(args) == 2:
        xlsx_rows(args[1])
    elif args[0] == 'xlsx-form' and len(args) == 2:
        xlsx_form(args[1])
    else:
        raise SystemExit(__doc__)


if __name__ == '__main__':
    main()
