/*
 * Declares the composition help dialog, with its memo and return button as public members.
 */
#pragma once
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// How compositions are used.
class TFormAjuCom : public QDialog {
    Q_OBJECT
public:
    explicit TFormAjuCom(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;  // "Retornar"
};
