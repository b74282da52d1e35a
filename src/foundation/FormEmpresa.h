#pragma once
#include "foundation/AlteradoEmOutroTerminal.h"
#include "foundation/Cadastro.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The company register: the one EMPRESA row. Its tax numbers and phone can be
// changed, and by a master user also its name, address, city and state; leaving
// with "Retornar" stores them and refreshes the company header.
class TFormEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFormEmpresa(QWidget* parent = nullptr);

    // The editable columns, for the checks before writing.
    static const Cadastro::Tabela& Tabela();

    QLineEdit* DBEdit1;  // EMPRESA (master users only)
    QLineEdit* DBEdit2;  // ENDERECO (master users only)
    QLineEdit* DBEdit3;  // CIDADE (master users only)
    QLineEdit* DBEdit4;  // ESTADO (master users only)
    QLineEdit* DBEdit5;  // CNPJ
    QLineEdit* DBEdit6;  // IESTADUAL
    QLineEdit* DBEdit9;  // FAX: the company's phone
    QPushButton* BitBtn1;  // "Retornar": saves and closes
    QPushButton* BitBtn2;  // "Cancelar": closes without saving

public slots:
    void FormCreate();
    void BitBtn1Click();

private:
    // The row as shown, so a save never writes over another terminal's change.
    AlteradoEmOutroTerminal::Textos lidos_;
};

// Writes the company's CNPJ, state registration and phone to its one row; answers
// the refusal (nothing written), empty when stored. Database errors throw SqlError.
QString GravaEmpresa(const QString& cnpj, const QString& iestadual, const QString& fax);

// The company's identification as receipts print it. Asked once on a new database
// (with the first master user) and corrected later by a master user.
struct IdentificacaoEmpresa {
    QString nome, endereco, cidade, estado, cnpj;
};
// Writes it to the one company row (the login reads the header from it); answers
// the refusal of a missing name or a text longer than its column (nothing written),
// empty when stored. Database errors throw SqlError.
QString GravaIdentificacao(const IdentificacaoEmpresa& e);
