#pragma once

// A workbook read back by a reader of its own: Debian's python3-openpyxl for the cells as Excel
// reads them, and Python's zipfile for the sheet's XML, where a cell's type is written. Also reads
// a csv file with Python's csv module, so that the tests compare a workbook's rows with csv's.
// Shared by the store's and the command line's tests.
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <optional>

namespace WorkbookReader
{

struct Cell {
    QString value;
    // openpyxl's data type: "s" for a string, "n" for a number (or a blank cell), "d" for a date.
    QString type;
    bool bold = false;
    QString numberFormat;
};

struct Workbook {
    QList<QList<Cell>> rows;
    // The t attribute of each cell that holds a value, as the sheet's XML writes it.
    QStringList xmlTypes;
    // The top left cell of the scrolling pane ("A2" below a frozen first row); empty when none.
    QString frozenAt;
    // Each column's width, from the first on.
    QList<double> widths;

    QList<QStringList> Values() const
    {
        QList<QStringList> values;
        for (const QList<Cell> &row : rows) {
            QStringList texts;
            for (const Cell &cell : row)
                texts << cell.value;
            values.append(texts);
        }
        return values;
    }
};

inline const char *Script = R"(
import csv, json, sys, zipfile
import xml.etree.ElementTree as tree
path = sys.argv[1]
if path.endswith('.csv'):
    with open(path, encoding='utf-8-sig', newline='') as file:
        print(json.dumps({'rows': [[{'value': v, 'type': 's'} for v in row] for row in csv.reader(file)]}))
    sys.exit(0)
import openpyxl
sheet = openpyxl.load_workbook(path).worksheets[0]
rows = [[{'value': '' if c.value is None else str(c.value), 'type': c.data_type, 'bold': bool(c.font.b),
          'format': c.number_format} for c in row] for row in sheet.iter_rows()]
widths = {}
for dimension in sheet.column_dimensions.values():
    for column in range(dimension.min or 1, (dimension.max or dimension.min or 1) + 1):
        widths[column] = dimension.width
main = '{http://schemas.openxmlformats.org/spreadsheetml/2006/main}'
with zipfile.ZipFile(path) as archive:
    root = tree.fromstring(archive.read('xl/worksheets/sheet1.xml'))
types = [c.get('t', '') for c in root.iter(main + 'c') if len(c) > 0]
print(json.dumps({'rows': rows, 'xmlTypes': types, 'frozenAt': sheet.freeze_panes or '',
                  'widths': [widths.get(column, 0) for column in range(1, max(widths, default=0) + 1)]}))
)";

inline bool HasOpenpyxl(const QString &python)
{
    QProcess probe;
    probe.start(python, { QStringLiteral("-c"), QStringLiteral("import openpyxl") });
    return probe.waitForFinished(60000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
}

// The first python3 on the search path that has openpyxl: a user's own Python (pyenv, a virtual
// environment) may come before Debian's and lack it.
inline QString Python()
{
    static const QString found = [] {
        for (const QString &folder : qEnvironmentVariable("PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
            const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"), { folder });
            if (!python.isEmpty() && HasOpenpyxl(python))
                return python;
        }
        return QString();
    }();
    return found;
}

// Why the reader cannot run here, or nothing when it can.
inline std::optional<QString> Missing()
{
    if (Python().isEmpty())
        return QStringLiteral("no python3 with openpyxl on the search path to read the workbook back with "
                              "(Debian: python3-openpyxl)");
    return std::nullopt;
}

inline QList<Cell> CellsOf(const QJsonArray &row)
{
    QList<Cell> cells;
    for (const QJsonValue cell : row)
        cells.append({ cell[QStringLiteral("value")].toString(), cell[QStringLiteral("type")].toString(),
            cell[QStringLiteral("bold")].toBool(), cell[QStringLiteral("format")].toString() });
    return cells;
}

// The workbook (or csv file) at path; a reader's failure as a single row that names it.
inline Workbook Read(const QString &path)
{
    QProcess reader;
    reader.start(Python(), { QStringLiteral("-c"), QString::fromUtf8(Script), path });
    reader.waitForFinished(120000);
    const QJsonObject read = QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
    Workbook workbook;
    if (reader.exitCode() != 0 || read.isEmpty()) {
        Cell failure;
        failure.value = QStringLiteral("<unreadable: %1>").arg(QString::fromUtf8(reader.readAllStandardError()));
        workbook.rows.append({ failure });
        return workbook;
    }
    for (const QJsonValue row : read[QStringLiteral("rows")].toArray())
        workbook.rows.append(CellsOf(row.toArray()));
    for (const QJsonValue type : read[QStringLiteral("xmlTypes")].toArray())
        workbook.xmlTypes << type.toString();
    workbook.frozenAt = read[QStringLiteral("frozenAt")].toString();
    for (const QJsonValue width : read[QStringLiteral("widths")].toArray())
        workbook.widths << width.toDouble();
    return workbook;
}

} // namespace WorkbookReader
