#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>
#include <optional>

class QLineEdit;
class QToolButton;

// What to keep in VENDEDOR.CEP when the register saves: the hash of a typed
// password; with nothing typed, the stored value, a clear one from before the
// hashes rewritten as a hash. nullopt when no hash could be made.
std::optional<QString> SenhaVendedorParaGravar(const QString& digitada, const QString& guardada);

// The staff register: VENDEDOR, every employee listed in a grid, one on show.
// The waiter's password is typed here and kept only as a hash: the password
// field never shows what is stored, and left blank it keeps it.
class TFormVendedor : public QDialog {
    Q_OBJECT
public:
    explicit TFormVendedor(QWidget* parent = nullptr);

    static const Cadastro::Tabela& Tabela();

    QLineEdit* Edit1;  // code
    QLineEdit *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit1, *DBEdit2, *DBEdit10;
    Cadastro::Grade* DBGrid1;
    QToolButton* SpeedButton1;  // "&Novo"
    QToolButton* SpeedButton3;  // "&Excluir"
    QToolButton* SpeedButton7;  // "&Retornar"
    QToolButton* SpeedButton8;  // "&Confirmar" / "Cadastro" / "Alteração"

    // The employee on show.
    Cadastro::Ficha Vendedor;

public slots:
    void FormCreate();
    void FormClose();
    void DBGrid1Click();
    void Edit1Exit();
    void SpeedButton1Click();
    void SpeedButton3Click();
    void SpeedButton7Click();
    void SpeedButton8Click();

protected:
    void hideEvent(QHideEvent* e) override;

private:
    void AbreGrade();
    // The grid on the employee on show (re-read when another terminal added him).
    void SegueGrade();
    // Shows the grid's current employee.
    void MostraAtual();
    // "&Novo" proposed the code: leaving the field creates the employee without asking.
    bool aposNovo_ = false;
};
