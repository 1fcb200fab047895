#pragma once
// An icon drawn the first time it is shown: the toolbars of the other mode and the parts
// toolbars of the other stand type cost nothing at start-up.

#include <QIcon>
#include <functional>

QIcon LazyIcon(std::function<QIcon()> make);
