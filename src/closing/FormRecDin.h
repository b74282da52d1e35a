#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;
class TLogon;

// The couvert and service switches of a comanda (CABMESA.COUVER and TAXA).
struct ChavesComanda {
    bool existe = false;
    QString couver, taxa;
};
ChavesComanda LeChavesComanda(const QString& mesa, TLogon& logon);
// Stores both switches; the rows touched (0 when the comanda is not open).
int GravaChavesComanda(const QString& mesa, const QString& couver, const QString& taxa, TLogon& logon);
// Adds a name to JuntaMesa, keeping its order (14 characters at most).
void AdicionaJuntaMesa(const QString& mesa);

// Payment start: the comanda to pay and whether couvert and service are charged.
class TFormRecDin : public QDialog {
    Q_OBJECT
public:
    explicit TFormRecDin(QWidget* parent = nullptr);

    QLineEdit* Edit7;    // "Comanda/Mesa"
    QLineEdit* Edit12;   // "Confirma Couver" S/N
    QLineEdit* Edit13;   // "Confirma Tx Serviço" S/N
    QLineEdit* Edit16;   // further tables ("Mesa 2" to "Mesa 7"), hidden
    QLineEdit* Edit17;
    QLineEdit* Edit18;
    QLineEdit* Edit19;
    QLineEdit* Edit20;
    QLineEdit* Edit21;
    QPushButton* BitBtn14;  // "&Confirma"

public slots:
    void FormCreate();
    void Edit7Exit();
    void BitBtn14Click();

private:
    QLineEdit* mesas_[6];
    QString mostrada_;  // the comanda whose switches the questions were filled with
};
