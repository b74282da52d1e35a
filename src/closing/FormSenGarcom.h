#pragma once
#include <QDialog>
#include <QString>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class TLogon;

struct GarcomLocalizado {
    int codigo = 0;
    QString nome;
};

// The first waiter with the typed code ("007" finds waiter 7); nullopt when the
// text is no whole number or no waiter has it.
std::optional<GarcomLocalizado> LocalizaGarcom(const QString& codigo, TLogon& logon);

// The stored code of the waiter ("7" for "007") when code and password match,
// else empty. The password is compared normalised (trimmed, upper case); an empty
// one never matches. A clear password still stored from before the hashes is
// accepted and rewritten as a hash.
QString ConfereGarcom(const QString& codigo, const QString& senha, TLogon& logon);

// The waiter dialog: a waiter confirms with code and password before launching
// items. Leaves the waiter's code in CodigoEscolhido, or empties it.
class TFormSenGarcom : public QDialog {
    Q_OBJECT
public:
    explicit TFormSenGarcom(QWidget* parent = nullptr);

    QLineEdit* Edit42;   // code
    QLabel* Label79;     // the waiter's name once found
    QLineEdit* Edit43;   // password
    QPushButton* BitBtn1;  // "Confirma"
    QPushButton* BitBtn2;  // "Retornar"

public slots:
    void FormCreate();
    void Edit42Exit();
    void BitBtn1Click();
    void BitBtn2Click();
};
