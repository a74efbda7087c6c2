#pragma once
// The texts of a combo box's or list box's items, in order.
#include <QStringList>

class QComboBox;
class QListWidget;

namespace ffill {

QStringList itemTexts(const QComboBox* combo);
QStringList itemTexts(const QListWidget* list);

} // namespace ffill
