#pragma once
#include "foundation/Cadastro.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

// The company register: the one EMPRESA row. Its tax numbers and phone can be
// changed; leaving with "Retornar" stores them and refreshes the company header.
class TFormEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TFormEmpresa(QWidget* parent = nullptr);

    // The editable columns, for the checks before writing.
    static const Cadastro::Tabela& Tabela();

    QLineEdit* DBEdit1;  // EMPRESA (shown only)
    QLineEdit* DBEdit2;  // ENDERECO (shown only)
    QLineEdit* DBEdit3;  // CIDADE (shown only)
    QLineEdit* DBEdit4;  // ESTADO (shown only)
    QLineEdit* DBEdit5;  // CNPJ
    QLineEdit* DBEdit6;  // IESTADUAL
    QLineEdit* DBEdit9;  // FAX: the company's phone
    QPushButton* BitBtn1;  // "Retornar"

public slots:
    void FormCreate();
    void BitBtn1Click();
};

// Writes the company's CNPJ, state registration and phone to its one row; answers
// the refusal (nothing written), empty when stored. Database errors throw SqlError.
QString GravaEmpresa(const QString& cnpj, const QString& iestadual, const QString& fax);
