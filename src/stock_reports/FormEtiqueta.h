#pragma once
#include "stock_reports/Etiquetas.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
namespace Cadastro { class RadioGroup; }

// "Etiquetas Codigo de Barra": price labels with bar codes for a range of products.
class TFormEtiqueta : public QDialog {
    Q_OBJECT
public:
    explicit TFormEtiqueta(QWidget* parent = nullptr);
    QLineEdit *Edit1, *Edit2, *NomeEmpresa;
    Cadastro::RadioGroup *PorLinha, *Papel;
    QComboBox* Copias;
    QCheckBox* SemPreco;
    QPushButton *BitBtn2, *Retornar, *Ajustar;
    // The products of the range as labels read them.
    QList<Etiquetas::Produto> Produtos();
    // Replaces the preview (tests look at the sheet); default: TFormEtiqBar's preview.
    inline static std::function<void(const class TFormEtiqBar&)> Mostrar;
public slots:
    void BitBtn2Click();
    void AjustarClick();

protected:
    void done(int r) override;
};
