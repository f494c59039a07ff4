// The alarm list as assistive technology meets it: a list of check boxes, one per alarm, each
// read with its name, time and days and checked while the alarm is on. Its Toggle action switches
// the alarm as a click on its check box does; Press selects it and loads the editors, as a click on
// the row does. The hidden column of day masks is not part of it.
#pragma once

#include <functional>

class QTreeWidget;

// From now on the list speaks through this interface; pressed runs after a Press.
void InstallAlarmListAccessible(QTreeWidget* list, std::function<void()> pressed);
