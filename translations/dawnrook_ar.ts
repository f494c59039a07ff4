<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar">
<context>
    <name>AlarmList</name>
    <message>
        <source>no day</source>
        <translation>لا يوم</translation>
    </message>
    <message>
        <source>Unnamed alarm</source>
        <translation>منبه بلا اسم</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <translation>%1، %2، %3</translation>
    </message>
</context>
<context>
    <name>Dawnrook</name>
    <message>
        <source>Unable to read %1</source>
        <translation>تعذرت قراءة %1</translation>
    </message>
</context>
<context>
    <name>HotKey</name>
    <message>
        <source>None</source>
        <translation>بلا</translation>
    </message>
    <message>
        <source>Ctrl</source>
        <translation>Ctrl</translation>
    </message>
    <message>
        <source>Alt</source>
        <translation>Alt</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Shift</translation>
    </message>
    <message>
        <source>Win</source>
        <translation>Win</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Unable to write to %1</source>
        <translation>تعذرت الكتابة في %1</translation>
    </message>
</context>
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <translation>RTL</translation>
    </message>
</context>
<context>
    <name>TAlarmEngine</name>
    <message>
        <source>%1 ran out at %2</source>
        <translation>انتهى %1 في %2</translation>
    </message>
    <message>
        <source>%1 was stopped when Dawnrook ended</source>
        <translation>أُوقف %1 عند إغلاق Dawnrook</translation>
    </message>
    <message>
        <source>Not answered: %1, snoozed until %2</source>
        <translation>لم يُستجب: %1، غفوة حتى %2</translation>
    </message>
    <message>
        <source>Not answered: %1</source>
        <translation>لم يُستجب: %1</translation>
    </message>
</context>
<context>
    <name>TAlarmOptions</name>
    <message>
        <source> min</source>
        <translation> د</translation>
    </message>
    <message>
        <source>0: an alarm whose minute was missed does not ring</source>
        <translation>0: لا يرن المنبه الذي فاتت دقيقته</translation>
    </message>
    <message>
        <source>Late &amp;alarms ring up to</source>
        <translation>ترن &amp;المنبهات المتأخرة حتى</translation>
    </message>
    <message>
        <source>&amp;Snooze for</source>
        <translation>&amp;غفوة لمدة</translation>
    </message>
    <message>
        <source>Show a desktop &amp;notification</source>
        <translation>إظهار &amp;إشعار على سطح المكتب</translation>
    </message>
    <message>
        <source>&amp;Wake the computer from sleep for alarms</source>
        <translation>&amp;إيقاظ الحاسوب من السكون للمنبهات</translation>
    </message>
    <message>
        <source>by the system&apos;s alarm timer</source>
        <translation>بمؤقت التنبيه في النظام</translation>
    </message>
    <message>
        <source>by the desktop&apos;s power manager</source>
        <translation>بمدير الطاقة في سطح المكتب</translation>
    </message>
    <message>
        <source>by the user&apos;s systemd timers</source>
        <translation>بمؤقتات systemd الخاصة بالمستخدم</translation>
    </message>
    <message>
        <source>the session may not wake the computer</source>
        <translation>لا يحق للجلسة إيقاظ الحاسوب</translation>
    </message>
    <message>
        <source>no answer from the session bus yet</source>
        <translation>لا رد من ناقل الجلسة بعد</translation>
    </message>
    <message>
        <source>the user&apos;s systemd manager may not wake the computer</source>
        <translation>لا يحق لمدير systemd الخاص بالمستخدم إيقاظ الحاسوب</translation>
    </message>
    <message>
        <source>the desktop&apos;s power manager cannot wake this computer</source>
        <translation>لا يستطيع مدير الطاقة في سطح المكتب إيقاظ هذا الحاسوب</translation>
    </message>
    <message>
        <source>not available here: %1</source>
        <translation>غير متاح هنا: %1</translation>
    </message>
</context>
<context>
    <name>TF_AClock</name>
    <message>
        <source>Clock menu</source>
        <translation>قائمة الساعة</translation>
    </message>
    <message>
        <source>Enter opens the clock&apos;s menu</source>
        <translation>مفتاح الإدخال يفتح قائمة الساعة</translation>
    </message>
    <message>
        <source>Dawnrook clock, %1, alarm ringing</source>
        <translation>ساعة Dawnrook، %1، المنبه يرن</translation>
    </message>
    <message>
        <source>Dawnrook clock, %1</source>
        <translation>ساعة Dawnrook، %1</translation>
    </message>
    <message>
        <source>ALARM</source>
        <translation>منبه</translation>
    </message>
    <message>
        <source>Configure</source>
        <translation>إعدادات</translation>
    </message>
    <message>
        <source>Enable OSD</source>
        <translation>عرض على الشاشة</translation>
    </message>
    <message>
        <source>Hide clock</source>
        <translation>إخفاء الساعة</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>خروج</translation>
    </message>
    <message>
        <source>Restore clock</source>
        <translation>إظهار الساعة</translation>
    </message>
    <message>
        <source>Do you really want to close Dawnrook?</source>
        <translation>هل تريد حقًا إغلاق Dawnrook؟</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
    <message>
        <source>Still running: %1. It goes on at the next start.</source>
        <translation>ما زال يعمل: %1. يستمر عند التشغيل التالي.</translation>
    </message>
    <message>
        <source>Still running: %1. It stops when Dawnrook closes.</source>
        <translation>ما زال يعمل: %1. يتوقف عند إغلاق Dawnrook.</translation>
    </message>
</context>
<context>
    <name>TF_Config</name>
    <message>
        <source>Alarms: use sound card</source>
        <translation>المنبهات: استخدام بطاقة الصوت</translation>
    </message>
    <message>
        <source>Alarm sound</source>
        <translation>صوت المنبه</translation>
    </message>
    <message>
        <source>Play the alarm sound</source>
        <translation>تشغيل صوت المنبه</translation>
    </message>
    <message>
        <source>Stop the alarm sound</source>
        <translation>إيقاف صوت المنبه</translation>
    </message>
    <message>
        <source>Alarm sound file</source>
        <translation>ملف صوت المنبه</translation>
    </message>
    <message>
        <source>Choose the alarm&apos;s sound file</source>
        <translation>اختيار ملف صوت المنبه</translation>
    </message>
    <message>
        <source>Alarms: use PC speaker</source>
        <translation>المنبهات: استخدام سماعة الحاسوب</translation>
    </message>
    <message>
        <source>Alarm melody</source>
        <translation>لحن المنبه</translation>
    </message>
    <message>
        <source>Timed signal, every</source>
        <translation>إشارة زمنية، كل</translation>
    </message>
    <message>
        <source>Timed signal: use sound card</source>
        <translation>الإشارة الزمنية: استخدام بطاقة الصوت</translation>
    </message>
    <message>
        <source>Signal sound</source>
        <translation>صوت الإشارة</translation>
    </message>
    <message>
        <source>Play the signal sound</source>
        <translation>تشغيل صوت الإشارة</translation>
    </message>
    <message>
        <source>Stop the signal sound</source>
        <translation>إيقاف صوت الإشارة</translation>
    </message>
    <message>
        <source>Signal sound file</source>
        <translation>ملف صوت الإشارة</translation>
    </message>
    <message>
        <source>Choose the signal&apos;s sound file</source>
        <translation>اختيار ملف صوت الإشارة</translation>
    </message>
    <message>
        <source>Timed signal: use PC speaker</source>
        <translation>الإشارة الزمنية: استخدام سماعة الحاسوب</translation>
    </message>
    <message>
        <source>Signal tone</source>
        <translation>نغمة الإشارة</translation>
    </message>
    <message>
        <source>Alarm-off hot key</source>
        <translation>مفتاح إيقاف المنبه</translation>
    </message>
    <message>
        <source>Translucency</source>
        <translation>الشفافية</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>المنبهات</translation>
    </message>
    <message>
        <source>Alarm name</source>
        <translation>اسم المنبه</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>الساعة</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>الدقيقة</translation>
    </message>
    <message>
        <source>Start the stopwatch</source>
        <translation>تشغيل ساعة الإيقاف</translation>
    </message>
    <message>
        <source>Lap</source>
        <translation>لفة</translation>
    </message>
    <message>
        <source>Stop or reset the stopwatch</source>
        <translation>إيقاف ساعة الإيقاف أو تصفيرها</translation>
    </message>
    <message>
        <source>Press the key combination that silences a ringing alarm; Backspace clears it</source>
        <translation>اضغط تركيبة المفاتيح التي توقف المنبه الذي يرن؛ مفتاح الحذف للخلف يمحوها</translation>
    </message>
    <message>
        <source>0 leaves the clock opaque, 255 makes it invisible</source>
        <translation>0 يبقي الساعة معتمة، و255 يجعلها غير مرئية</translation>
    </message>
    <message>
        <source>Timer %1: hours up</source>
        <translation>المؤقت %1: زيادة الساعات</translation>
    </message>
    <message>
        <source>Timer %1: hours down</source>
        <translation>المؤقت %1: إنقاص الساعات</translation>
    </message>
    <message>
        <source>Timer %1: minutes up</source>
        <translation>المؤقت %1: زيادة الدقائق</translation>
    </message>
    <message>
        <source>Timer %1: minutes down</source>
        <translation>المؤقت %1: إنقاص الدقائق</translation>
    </message>
    <message>
        <source>Timer %1: seconds up</source>
        <translation>المؤقت %1: زيادة الثواني</translation>
    </message>
    <message>
        <source>Timer %1: seconds down</source>
        <translation>المؤقت %1: إنقاص الثواني</translation>
    </message>
    <message>
        <source>Start Timer %1</source>
        <translation>تشغيل المؤقت %1</translation>
    </message>
    <message>
        <source>Stop or reset Timer %1</source>
        <translation>إيقاف المؤقت %1 أو تصفيره</translation>
    </message>
    <message>
        <source>Up and Down change the hours, minutes or seconds; Left and Right choose which</source>
        <translation>السهمان أعلى وأسفل يغيران الساعات أو الدقائق أو الثواني؛ ويمين ويسار يختاران أيها</translation>
    </message>
    <message>
        <source>Timer 1: %1</source>
        <translation>المؤقت 1: %1</translation>
    </message>
    <message>
        <source>Timer 2: %1</source>
        <translation>المؤقت 2: %1</translation>
    </message>
    <message>
        <source>Stopwatch: %1</source>
        <translation>ساعة الإيقاف: %1</translation>
    </message>
    <message>
        <source>Lap time: %1</source>
        <translation>زمن اللفة: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>موافق</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; ليس عددًا صحيحًا صالحًا</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>إلغاء</translation>
    </message>
    <message>
        <source>Do you really want to delete this alarm?</source>
        <translation>هل تريد حقًا حذف هذا المنبه؟</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>تحذير</translation>
    </message>
    <message>
        <source>Do you really want to delete all alarms?</source>
        <translation>هل تريد حقًا حذف كل المنبهات؟</translation>
    </message>
    <message>
        <source>Open WAV file</source>
        <translation>فتح ملف WAV</translation>
    </message>
    <message>
        <source>WAV files (*.wav)</source>
        <translation>ملفات WAV (*.wav)</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>الصفحات</translation>
    </message>
    <message>
        <source>now</source>
        <translation>الآن</translation>
    </message>
    <message>
        <source>%1 d</source>
        <translation>%1 ي</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 س</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 د</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>بعد %1</translation>
    </message>
    <message>
        <source>(skips %1)</source>
        <translation>(يتخطى %1)</translation>
    </message>
    <message>
        <source>Rings next %1, %2</source>
        <translation>يرن التالي %1، %2</translation>
    </message>
    <message>
        <source>Does not ring</source>
        <translation>لا يرن</translation>
    </message>
    <message>
        <source>Skips %1</source>
        <translation>يتخطى %1</translation>
    </message>
    <message>
        <source>&amp;Undo the skip of %1</source>
        <translation>&amp;تراجع عن تخطي %1</translation>
    </message>
    <message>
        <source>&amp;Skip %1</source>
        <translation>&amp;تخطي %1</translation>
    </message>
    <message>
        <source>&amp;Skip the next time</source>
        <translation>&amp;تخطي المرة القادمة</translation>
    </message>
</context>
<context>
    <name>TF_ConfigLayout</name>
    <message>
        <source>Dawnrook configuration</source>
        <translation>إعدادات Dawnrook</translation>
    </message>
    <message>
        <source>General</source>
        <translation>عام</translation>
    </message>
    <message>
        <source> OSD </source>
        <translation> العرض </translation>
    </message>
    <message>
        <source>Enable OSD</source>
        <translation>تفعيل العرض</translation>
    </message>
    <message>
        <source>Digital time</source>
        <translation>الوقت الرقمي</translation>
    </message>
    <message>
        <source>Second indicator</source>
        <translation>مؤشر الثواني</translation>
    </message>
    <message>
        <source>Day of date</source>
        <translation>اليوم من الشهر</translation>
    </message>
    <message>
        <source>Day of week</source>
        <translation>يوم الأسبوع</translation>
    </message>
    <message>
        <source>Flashing SI</source>
        <translation>وميض المؤشر</translation>
    </message>
    <message>
        <source> Alarms and Signals </source>
        <translation> المنبهات والإشارات </translation>
    </message>
    <message>
        <source>A&amp;larms:</source>
        <translation>ال&amp;منبهات:</translation>
    </message>
    <message>
        <source>Use sound card :</source>
        <translation>بطاقة الصوت:</translation>
    </message>
    <message>
        <source>Very softly</source>
        <translation>خافت جدًا</translation>
    </message>
    <message>
        <source>Softly</source>
        <translation>خافت</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>متوسط</translation>
    </message>
    <message>
        <source>Loudly</source>
        <translation>عال</translation>
    </message>
    <message>
        <source>External file</source>
        <translation>ملف خارجي</translation>
    </message>
    <message>
        <source>Use PC-Speaker :</source>
        <translation>سماعة الحاسوب:</translation>
    </message>
    <message>
        <source>Tone 1</source>
        <translation>نغمة 1</translation>
    </message>
    <message>
        <source>Tone 2</source>
        <translation>نغمة 2</translation>
    </message>
    <message>
        <source>Tone 3</source>
        <translation>نغمة 3</translation>
    </message>
    <message>
        <source>Tone 4</source>
        <translation>نغمة 4</translation>
    </message>
    <message>
        <source>Tones 1</source>
        <translation>نغمات 1</translation>
    </message>
    <message>
        <source>Tones 2</source>
        <translation>نغمات 2</translation>
    </message>
    <message>
        <source>Tones 3</source>
        <translation>نغمات 3</translation>
    </message>
    <message>
        <source>Tones 4</source>
        <translation>نغمات 4</translation>
    </message>
    <message>
        <source>Tones 5</source>
        <translation>نغمات 5</translation>
    </message>
    <message>
        <source>Tones 6</source>
        <translation>نغمات 6</translation>
    </message>
    <message>
        <source>Tones 7</source>
        <translation>نغمات 7</translation>
    </message>
    <message>
        <source>Tones 8</source>
        <translation>نغمات 8</translation>
    </message>
    <message>
        <source>&amp;Timed signal, every:</source>
        <translation>إشارة &amp;زمنية، كل:</translation>
    </message>
    <message>
        <source>None</source>
        <translation>بلا</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>دقيقة</translation>
    </message>
    <message>
        <source>2 minutes</source>
        <translation>دقيقتين</translation>
    </message>
    <message>
        <source>3 minutes</source>
        <translation>3 دقائق</translation>
    </message>
    <message>
        <source>5 minutes</source>
        <translation>5 دقائق</translation>
    </message>
    <message>
        <source>10 minutes</source>
        <translation>10 دقائق</translation>
    </message>
    <message>
        <source>15 minutes</source>
        <translation>15 دقيقة</translation>
    </message>
    <message>
        <source>20 minutes</source>
        <translation>20 دقيقة</translation>
    </message>
    <message>
        <source>30 minutes</source>
        <translation>30 دقيقة</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>ساعة</translation>
    </message>
    <message>
        <source>Tone 5</source>
        <translation>نغمة 5</translation>
    </message>
    <message>
        <source>Tone 6</source>
        <translation>نغمة 6</translation>
    </message>
    <message>
        <source> Additional </source>
        <translation> إضافي </translation>
    </message>
    <message>
        <source>Alarm-off &amp;hot key:</source>
        <translation>مفتاح إي&amp;قاف المنبه:</translation>
    </message>
    <message>
        <source>T&amp;ranslucency:</source>
        <translation>ال&amp;شفافية:</translation>
    </message>
    <message>
        <source>Alarms</source>
        <translation>المنبهات</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>الاسم</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>الوقت</translation>
    </message>
    <message>
        <source>Days of week</source>
        <translation>أيام الأسبوع</translation>
    </message>
    <message>
        <source>SU</source>
        <translation>ح</translation>
    </message>
    <message>
        <source>MO</source>
        <translation>ن</translation>
    </message>
    <message>
        <source>TU</source>
        <translation>ث</translation>
    </message>
    <message>
        <source>WE</source>
        <translation>ر</translation>
    </message>
    <message>
        <source>TH</source>
        <translation>خ</translation>
    </message>
    <message>
        <source>FR</source>
        <translation>ج</translation>
    </message>
    <message>
        <source>SA</source>
        <translation>س</translation>
    </message>
    <message>
        <source>Apply</source>
        <translation>تطبيق</translation>
    </message>
    <message>
        <source>ADD</source>
        <translation>إضافة</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>حذف</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>مسح</translation>
    </message>
    <message>
        <source>Timers</source>
        <translation>المؤقتات</translation>
    </message>
    <message>
        <source> Timer 1 </source>
        <translation> المؤقت 1 </translation>
    </message>
    <message>
        <source>Available &amp;time:</source>
        <translation>ال&amp;وقت المتبقي:</translation>
    </message>
    <message>
        <source>Timer 2 </source>
        <translation>المؤقت 2 </translation>
    </message>
    <message>
        <source> Stopwatch </source>
        <translation> ساعة الإيقاف </translation>
    </message>
    <message>
        <source>Version 1 Release 1E</source>
        <translation>Version 1 Release 1E</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>إغلاق</translation>
    </message>
</context>
<context>
    <name>TOptionsPage</name>
    <message>
        <source>Start at &amp;login</source>
        <translation>البدء عند &amp;تسجيل الدخول</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>تعذرت الكتابة في %1</translation>
    </message>
    <message>
        <source>Unable to remove %1</source>
        <translation>تعذرت إزالة %1</translation>
    </message>
    <message>
        <source>Start at login</source>
        <translation>البدء عند تسجيل الدخول</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>خيارات</translation>
    </message>
</context>
<context>
    <name>TRingOptions</name>
    <message>
        <source> s</source>
        <translation> ث</translation>
    </message>
    <message>
        <source>off</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>off: the alarm rings at full volume at once</source>
        <translation>إيقاف: يرن المنبه بأعلى صوت فورًا</translation>
    </message>
    <message>
        <source>Start quietly and rise to full volume over</source>
        <translation>البدء بهدوء والارتفاع إلى أعلى صوت خلال</translation>
    </message>
    <message>
        <source> %</source>
        <translation> ٪</translation>
    </message>
    <message>
        <source>Start level</source>
        <translation>مستوى البداية</translation>
    </message>
    <message>
        <source>Notify ahead of each alarm, to skip it</source>
        <translation>الإشعار قبل كل منبه لتخطيه</translation>
    </message>
    <message>
        <source> min</source>
        <translation> د</translation>
    </message>
    <message>
        <source>How long before the alarm the notification comes</source>
        <translation>كم قبل المنبه يأتي الإشعار</translation>
    </message>
    <message>
        <source>Show pending snoozes</source>
        <translation>إظهار الغفوات المنتظرة</translation>
    </message>
    <message>
        <source>never</source>
        <translation>أبدًا</translation>
    </message>
    <message>
        <source>then stop</source>
        <translation>ثم إيقاف</translation>
    </message>
    <message>
        <source>then snooze</source>
        <translation>ثم غفوة</translation>
    </message>
    <message>
        <source>Stop ringing after</source>
        <translation>إيقاف الرنين بعد</translation>
    </message>
    <message>
        <source>Keep countdowns running across restarts</source>
        <translation>إبقاء المؤقتات تعمل عبر إعادة التشغيل</translation>
    </message>
    <message>
        <source>When the ringing stops</source>
        <translation>عند توقف الرنين</translation>
    </message>
</context>
</TS>
