#pragma once

#include "store/ResultExport.h"

#include <QString>

// The main window as the queries and the settings load see it; the window implements it, and the
// query tests drive a fake one.
class FormOperations
{
public:
    enum class Field { Edtc, Edtb, Edte, LabeledEdit1 };

    virtual ~FormOperations() = default;

    virtual QString FieldText(Field field) const = 0;
    virtual void SetFieldText(Field field, const QString &text) = 0;
    virtual void SetButton1Enabled(bool enabled) = 0;
    // The text of the first (only) panel of StatusBar1.
    virtual void SetStatusText(const QString &text) = 0;
    // Draws the pending change at once, while the handler goes on running.
    virtual void RepaintStatusBar() = 0;
    virtual void AppendListLine(const QString &line) = 0;
    virtual void RepaintListBox() = 0;
    virtual void ClearListBox() = 0;
    // A modal box with the application title, no icon and one OK button.
    virtual void ShowMessage(const QString &text) = 0;
    // The owner of the export's question and save dialog.
    virtual ExportOwner &WindowHandle() = 0;
};
