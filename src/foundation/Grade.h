#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QTableWidget>
#include <QVariantMap>

class QKeyEvent;
class QSqlQuery;

namespace Cadastro {

// A read-only grid of a query's rows; every row keeps all its columns.
class Grade : public QTableWidget {
    Q_OBJECT
public:
    Grade(const QStringList& colunas, QWidget* parent);
    // Shows the rows of an executed query; keeps the current row number when it can.
    void Carrega(QSqlQuery& q);
    // Runs the select on the named shared query and shows its rows; an error goes to the error box.
    void Abre(const QString& consulta, const QString& sql, const QVariantList& valores = {});
    int Linhas() const { return linhas_.size(); }
    // The current row's columns (upper-case names); empty when the grid is empty.
    QVariantMap Atual() const;
    QVariant Valor(const QString& coluna) const { return Atual().value(coluna.toUpper()); }
    bool Posiciona(const QString& coluna, const QVariant& valor);
    void Primeira();
    // The ID of the row whose code column holds the code typed in the window, the
    // grid moved onto it (the current row when it holds it); null when none does.
    QVariant IdDoCodigo(const QString& chave, const QString& codigo);
    // The column shows money: decimal comma, two decimals, right-aligned.
    void Dinheiro(const QString& coluna) { dinheiro_ << coluna.toUpper(); }

signals:
    // The current row was clicked, moved to, or a key went down or up.
    void Mudou();
    // A double click, or Enter.
    void Escolheu();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;

private:
    QStringList colunas_;
    QStringList dinheiro_;
    QList<QVariantMap> linhas_;
};

}  // namespace Cadastro
