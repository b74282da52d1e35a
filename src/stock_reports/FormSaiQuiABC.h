#pragma once
#include "stock_reports/VendasRelatorios.h"

#include <memory>

class PageReport;

// The ranking page reports: best-selling products and kits sold.
// `periodo`: first date + " a " + second date (+ the waiter for products).
std::unique_ptr<PageReport> TFormSaiQuiABC(const QList<VendasRel::LinhaRanking>& linhas, const QString& periodo);
std::unique_ptr<PageReport> TFormKitVendQui(const QList<VendasRel::LinhaRanking>& linhas, const QString& periodo);
// The result over periods, grouped by product group with group and grand totals.
std::unique_ptr<PageReport> TFormApuQui(const QList<VendasRel::LinhaApura>& linhas, const QString& caixas);
