#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Where the database server is: writes the first line of "SetupRede.Ini" and the
// installation's server address, which the next start reads.
class TFormSetupRede : public QDialog {
    Q_OBJECT
public:
    explicit TFormSetupRede(QWidget* parent = nullptr);

    QLineEdit* Edit1;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;  // "&C-Confirmar"
    QPushButton* BitBtn2;  // "&R-Retornar"
    QLabel* LabelOrigem;   // where the address is kept and read from

    static QString Arquivo();
    // Why the address cannot be saved (empty: it can).
    static QString Recusa(const QString& endereco);
    static QString Origem();

public slots:
    void FormCreate();
    void BitBtn1Click();
    void BitBtn2Click();
};
