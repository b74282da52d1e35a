#pragma once
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
namespace Cadastro { class Grade; }

// "Cancelar Venda": reverses a closed sale picked from the list of receipts.
class TFormCancel : public QDialog {
    Q_OBJECT
public:
    explicit TFormCancel(QWidget* parent = nullptr);

    Cadastro::Grade* DBGrid1;  // the receipts of every period, newest first, read a page at a time
    QLineEdit* Edit1;          // the receipt number
    QLabel* Label5;            // the receipt's issue date, "__/__/__" until one is picked
    QPlainTextEdit* Memo1;     // the item lines
    QPushButton* BitBtn3;      // "OK"
    QPushButton* BitBtn1;      // "Confirma"
    QPushButton* BitBtn2;      // "Retornar"

public slots:
    // The newest receipts (or, with `ate`, those from that number down).
    void AbreLista(std::optional<qint64> ate = std::nullopt);
    // The next older page, when the list reaches its last line.
    void MaisAntigos();
    void DBGrid1CellClick();
    void Edit1Exit();
    void BitBtn3Click();
    void BitBtn1Click();

private:
    void MostraLista();
    std::optional<qint64> ate_;     // the newest number the list shows
    std::optional<qint64> acima_;   // the list shows the numbers above this one
    std::optional<qint64> primeiro_;  // the lowest number stored, when the list was opened
    bool resta_ = false;            // older receipts are left to read
};
