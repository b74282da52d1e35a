#pragma once
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Where the database server is: writes the first line of "SetupRede.Ini".
class TFormSetupRede : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetupRede(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;  // "&C-Confirmar"
    QPushButton* BitBtn2;  // "&R-Retornar"

    static QString Arquivo();

public slots:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};
