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
    <name>Alert</name>
    <message>
        <source>Alarm: %1</source>
        <translation>المنبه: %1</translation>
    </message>
    <message>
        <source>Signal</source>
        <translation>إشارة</translation>
    </message>
    <message>
        <source>Snoozed until %1</source>
        <translation>مؤجل حتى %1</translation>
    </message>
    <message>
        <source>An alarm is ringing</source>
        <translation>منبه يرن</translation>
    </message>
    <message>
        <source>Sound is muted: %1 rings silently</source>
        <translation>الصوت مكتوم: %1 يرن بصمت</translation>
    </message>
    <message>
        <source>Sound volume is at 0%: %1 rings silently</source>
        <translation>مستوى الصوت 0%: %1 يرن بصمت</translation>
    </message>
    <message>
        <source>No sound output: %1 rings silently</source>
        <translation>لا يوجد مخرج للصوت: %1 يرن بصمت</translation>
    </message>
    <message>
        <source>, </source>
        <comment>between the items of a list</comment>
        <translation>، </translation>
    </message>
    <message numerus="yes">
        <source>%n minute late</source>
        <translation>
            <numerusform>متأخر %n دقيقة</numerusform>
            <numerusform>متأخر دقيقة واحدة</numerusform>
            <numerusform>متأخر دقيقتين</numerusform>
            <numerusform>متأخر %n دقائق</numerusform>
            <numerusform>متأخر %n دقيقة</numerusform>
            <numerusform>متأخر %n دقيقة</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n minutes late</source>
        <translation>
            <numerusform>متأخر %n دقيقة</numerusform>
            <numerusform>متأخر دقيقة واحدة</numerusform>
            <numerusform>متأخر دقيقتين</numerusform>
            <numerusform>متأخر %n دقائق</numerusform>
            <numerusform>متأخر %n دقيقة</numerusform>
            <numerusform>متأخر %n دقيقة</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source> and %n more</source>
        <comment>after a list cut short</comment>
        <translation>
            <numerusform> و%n أخرى</numerusform>
            <numerusform> وواحد آخر</numerusform>
            <numerusform> واثنان آخران</numerusform>
            <numerusform> و%n أخرى</numerusform>
            <numerusform> و%n أخرى</numerusform>
            <numerusform> و%n أخرى</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>option &apos;%1&apos; needs a value</source>
        <translation>الخيار &apos;%1&apos; يحتاج إلى قيمة</translation>
    </message>
    <message>
        <source>a name and a time, HH:MM</source>
        <translation>اسمًا ووقتًا، HH:MM</translation>
    </message>
    <message>
        <source>a countdown, 1 or 2, and a length such as 10m</source>
        <translation>مؤقتًا، 1 أو 2، ومدة مثل 10m</translation>
    </message>
    <message>
        <source>a countdown, 1 or 2</source>
        <translation>مؤقتًا، 1 أو 2</translation>
    </message>
    <message>
        <source>an alarm name</source>
        <translation>اسم منبه</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no time of day: give HH:MM, 00:00 to 23:59</source>
        <translation>&apos;%1&apos; ليس وقتًا من اليوم: اكتب HH:MM، من 00:00 إلى 23:59</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is no countdown: there are countdowns 1 and 2</source>
        <translation>&apos;%1&apos; ليس مؤقتًا: هناك المؤقتان 1 و2</translation>
    </message>
    <message>
        <source>&apos;%1&apos; %2</source>
        <translation>&apos;%1&apos; %2</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs a file name</source>
        <translation>الخيار &apos;%1&apos; يحتاج إلى اسم ملف</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; given twice</source>
        <translation>الخيار &apos;%1&apos; مذكور مرتين</translation>
    </message>
    <message>
        <source>options &apos;%1&apos; and &apos;%2&apos; are given once, one of them</source>
        <translation>يُذكر أحد الخيارين &apos;%1&apos; و&apos;%2&apos; مرة واحدة فقط</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs days</source>
        <translation>الخيار &apos;%1&apos; يحتاج إلى أيام</translation>
    </message>
    <message>
        <source>options &apos;%1&apos; and &apos;%2&apos; exclude each other</source>
        <translation>الخياران &apos;%1&apos; و&apos;%2&apos; لا يجتمعان</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; needs %2</source>
        <translation>الخيار &apos;%1&apos; يحتاج إلى %2</translation>
    </message>
    <message>
        <source>option &apos;%1&apos;: %2</source>
        <translation>الخيار &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>خيار غير معروف &apos;%1&apos;</translation>
    </message>
    <message>
        <source>unexpected argument &apos;%1&apos;</source>
        <translation>وسيط غير متوقع &apos;%1&apos;</translation>
    </message>
    <message>
        <source>option &apos;%1&apos; goes with &apos;%2&apos; only</source>
        <translation>الخيار &apos;%1&apos; يُستعمل مع &apos;%2&apos; فقط</translation>
    </message>
    <message>
        <source>options &apos;%1&apos; and &apos;%2&apos; go with &apos;%3&apos; only</source>
        <translation>الخياران &apos;%1&apos; و&apos;%2&apos; يُستعملان مع &apos;%3&apos; فقط</translation>
    </message>
    <message>
        <source>option &apos;%1&apos;: &apos;%2&apos; is no list of days such as mo,tu,fr or mo-fr</source>
        <translation>الخيار &apos;%1&apos;: &apos;%2&apos; ليس قائمة أيام مثل mo,tu,fr أو mo-fr</translation>
    </message>
    <message>
        <source>Usage: dawnrook [OPTION]
A desktop alarm clock. One instance runs per user session: a later start passes
its command to the running one and exits.

  --config FILE  use FILE as the settings file
  --show         show the clock and bring it to the front (the default)
  --configure    open the configuration dialog
  --silence      stop a ringing alarm
  --snooze       silence a ringing alarm and ring it again after the snooze time
  --quit         end the running instance
  --help         print this help and exit
  --version      print the version and exit

Alarms and countdowns of the running instance:
  --list [--json]             the alarms with their next time, snoozes, countdowns
  --add NAME HH:MM [--days mo,tu,...|--once]
                              a new alarm, every day unless the days are given
  --enable NAME               switch the alarm NAME on
  --disable NAME              switch the alarm NAME off
  --skip NAME                 skip the next time the alarm NAME rings
  --dismiss NAME              drop the pending snooze of NAME
  --timer 1|2 DURATION        start a countdown: 10m, 1h30m, 90s or H:MM:SS
  --timer-stop 1|2            stop a countdown

Qt&apos;s own options (-style, -platform, -display, -reverse, ...) are taken as well.
</source>
        <translation>الاستعمال: dawnrook [OPTION]
منبه لسطح المكتب. تعمل نسخة واحدة في كل جلسة: التشغيل اللاحق يمرر
أمره إلى النسخة العاملة ثم ينتهي.

  --config FILE  استعمال FILE ملفًا للإعدادات
  --show         إظهار الساعة وجلبها إلى الأمام (الافتراضي)
  --configure    فتح نافذة الإعدادات
  --silence      إيقاف منبه يرن
  --snooze       إسكات منبه يرن وإعادة رنينه بعد مدة الغفوة
  --quit         إنهاء النسخة العاملة
  --help         عرض هذه المساعدة والخروج
  --version      عرض الإصدار والخروج

منبهات النسخة العاملة ومؤقتاتها:
  --list [--json]             المنبهات مع موعدها التالي، والغفوات، والمؤقتات
  --add NAME HH:MM [--days mo,tu,...|--once]
                              منبه جديد، كل يوم ما لم تُذكر الأيام
  --enable NAME               تشغيل المنبه NAME
  --disable NAME              إيقاف المنبه NAME
  --skip NAME                 تخطي المرة التالية التي يرن فيها المنبه NAME
  --dismiss NAME              إلغاء الغفوة المنتظرة للمنبه NAME
  --timer 1|2 DURATION        تشغيل مؤقت: 10m أو 1h30m أو 90s أو H:MM:SS
  --timer-stop 1|2            إيقاف مؤقت

تُقبل أيضًا خيارات Qt الخاصة (-style و-platform و-display و-reverse و...).
</translation>
    </message>
</context>
<context>
    <name>Countdown</name>
    <message>
        <source>is no time: a countdown needs at least a second</source>
        <translation>ليس مدة: يحتاج المؤقت إلى ثانية على الأقل</translation>
    </message>
    <message>
        <source>is longer than a countdown holds (999:59:59)</source>
        <translation>أطول مما يتسع له المؤقت (999:59:59)</translation>
    </message>
    <message>
        <source>is not of the form H:MM:SS</source>
        <translation>ليس بالصيغة H:MM:SS</translation>
    </message>
    <message>
        <source>has minutes or seconds above 59</source>
        <translation>فيه دقائق أو ثوانٍ فوق 59</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>فارغ</translation>
    </message>
    <message>
        <source>needs a number before each unit: 10m, 90s, 1h30m</source>
        <translation>يحتاج إلى رقم قبل كل وحدة: 10m، 90s، 1h30m</translation>
    </message>
    <message>
        <source>needs a unit: 10m, 90s, 1h30m</source>
        <translation>يحتاج إلى وحدة: 10m، 90s، 1h30m</translation>
    </message>
    <message>
        <source>gives hours, minutes and seconds once each, in that order</source>
        <translation>يذكر الساعات والدقائق والثواني مرة واحدة لكل منها، بهذا الترتيب</translation>
    </message>
    <message>
        <source>has a unit other than h, m and s</source>
        <translation>فيه وحدة غير h وm وs</translation>
    </message>
</context>
<context>
    <name>Countdowns</name>
    <message>
        <source>Timer 2</source>
        <translation>المؤقت 2</translation>
    </message>
    <message>
        <source>Timer 1</source>
        <translation>المؤقت 1</translation>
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
    <name>Days</name>
    <message>
        <source>once</source>
        <translation>مرة واحدة</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>الأحد</translation>
    </message>
    <message>
        <source>Mon</source>
        <translation>الاثنين</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>الثلاثاء</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>الأربعاء</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>الخميس</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>الجمعة</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>السبت</translation>
    </message>
    <message>
        <source>Jan</source>
        <translation>يناير</translation>
    </message>
    <message>
        <source>Feb</source>
        <translation>فبراير</translation>
    </message>
    <message>
        <source>Mar</source>
        <translation>مارس</translation>
    </message>
    <message>
        <source>Apr</source>
        <translation>أبريل</translation>
    </message>
    <message>
        <source>May</source>
        <translation>مايو</translation>
    </message>
    <message>
        <source>Jun</source>
        <translation>يونيو</translation>
    </message>
    <message>
        <source>Jul</source>
        <translation>يوليو</translation>
    </message>
    <message>
        <source>Aug</source>
        <translation>أغسطس</translation>
    </message>
    <message>
        <source>Sep</source>
        <translation>سبتمبر</translation>
    </message>
    <message>
        <source>Oct</source>
        <translation>أكتوبر</translation>
    </message>
    <message>
        <source>Nov</source>
        <translation>نوفمبر</translation>
    </message>
    <message>
        <source>Dec</source>
        <translation>ديسمبر</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a weekday and a time of day</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>%1 %2 %3</source>
        <comment>weekday, day of the month, month</comment>
        <translation>%1 %2 %3</translation>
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
    <message>
        <source>Silence the alarm</source>
        <translation>إسكات المنبه</translation>
    </message>
    <message>
        <source>Alarm-off hot key: asking the desktop for a global shortcut…</source>
        <translation>مفتاح إيقاف المنبه: جارٍ طلب اختصار عام من سطح المكتب…</translation>
    </message>
    <message>
        <source>Alarm-off hot key: the desktop has assigned no key to it yet</source>
        <translation>مفتاح إيقاف المنبه: لم يخصص له سطح المكتب مفتاحًا بعد</translation>
    </message>
    <message>
        <source>Alarm-off hot key on this desktop: %1</source>
        <translation>مفتاح إيقاف المنبه على سطح المكتب هذا: %1</translation>
    </message>
    <message>
        <source>Alarm-off hot key in X11 windows only: the desktop&apos;s shortcut dialog was cancelled</source>
        <translation>مفتاح إيقاف المنبه في نوافذ X11 فقط: أُلغي مربع حوار الاختصارات في سطح المكتب</translation>
    </message>
    <message>
        <source>Alarm-off hot key in X11 windows only: this desktop offers no global shortcuts</source>
        <translation>مفتاح إيقاف المنبه في نوافذ X11 فقط: سطح المكتب هذا لا يوفر اختصارات عامة</translation>
    </message>
</context>
<context>
    <name>Listing</name>
    <message>
        <source>Alarms: none</source>
        <translation>المنبهات: لا شيء</translation>
    </message>
    <message>
        <source>Alarms:</source>
        <translation>المنبهات:</translation>
    </message>
    <message>
        <source>on</source>
        <translation>مفعّل</translation>
    </message>
    <message>
        <source>off</source>
        <translation>معطّل</translation>
    </message>
    <message>
        <source>next %1, %2</source>
        <translation>التالي %1، %2</translation>
    </message>
    <message>
        <source>never rings</source>
        <translation>لا يرن أبدًا</translation>
    </message>
    <message>
        <source>Snoozes: none</source>
        <translation>الغفوات: لا شيء</translation>
    </message>
    <message>
        <source>Snoozes:</source>
        <translation>الغفوات:</translation>
    </message>
    <message>
        <source>%1 snoozed until %2, %3</source>
        <translation>%1 مؤجل حتى %2، %3</translation>
    </message>
    <message>
        <source>Countdowns:</source>
        <translation>المؤقتات:</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>متوقف</translation>
    </message>
    <message>
        <source>running, runs out %1</source>
        <translation>يعمل، ينتهي %1</translation>
    </message>
    <message>
        <source>running</source>
        <translation>يعمل</translation>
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
    <name>Missed</name>
    <message>
        <source>Missed: %1</source>
        <translation>فائتة: %1</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <comment>a missed alarm and when it was due</comment>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1, snoozed</source>
        <translation>%1، مؤجل</translation>
    </message>
    <message numerus="yes">
        <source>, and %n more before %1</source>
        <translation>
            <numerusform>، و%n أخرى قبل %1</numerusform>
            <numerusform>، وواحد آخر قبل %1</numerusform>
            <numerusform>، واثنان آخران قبل %1</numerusform>
            <numerusform>، و%n أخرى قبل %1</numerusform>
            <numerusform>، و%n أخرى قبل %1</numerusform>
            <numerusform>، و%n أخرى قبل %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n before %1</source>
        <translation>
            <numerusform>%n قبل %1</numerusform>
            <numerusform>واحد قبل %1</numerusform>
            <numerusform>اثنان قبل %1</numerusform>
            <numerusform>%n قبل %1</numerusform>
            <numerusform>%n قبل %1</numerusform>
            <numerusform>%n قبل %1</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Notification</name>
    <message>
        <source>Stop</source>
        <translation>إيقاف</translation>
    </message>
    <message>
        <source>Snooze</source>
        <translation>غفوة</translation>
    </message>
</context>
<context>
    <name>Plan</name>
    <message>
        <source>now</source>
        <comment>no time left before it rings</comment>
        <translation>الآن</translation>
    </message>
    <message>
        <source>%1 d</source>
        <comment>days left</comment>
        <translation>%1 ي</translation>
    </message>
    <message>
        <source>%1 h</source>
        <comment>hours left</comment>
        <translation>%1 س</translation>
    </message>
    <message>
        <source>%1 min</source>
        <comment>minutes left</comment>
        <translation>%1 د</translation>
    </message>
    <message>
        <source>in %1</source>
        <comment>the time left: in 9 h 12 min</comment>
        <translation>بعد %1</translation>
    </message>
    <message>
        <source>Next: %1, %2, %3</source>
        <comment>what rings next, when, in</comment>
        <translation>التالي: %1، %2، %3</translation>
    </message>
    <message>
        <source>Skips %1</source>
        <translation>يتخطى %1</translation>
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
    <name>Requests</name>
    <message>
        <source>an alarm name cannot be empty</source>
        <translation>لا يمكن أن يكون اسم المنبه فارغًا</translation>
    </message>
    <message>
        <source>an alarm name must be UTF-8 text</source>
        <translation>يجب أن يكون اسم المنبه نصًا بترميز UTF-8</translation>
    </message>
    <message>
        <source>an alarm name has at most %1 characters</source>
        <translation>اسم المنبه %1 حرفًا على الأكثر</translation>
    </message>
    <message>
        <source>an alarm name cannot hold control characters</source>
        <translation>لا يمكن أن يحوي اسم المنبه محارف تحكم</translation>
    </message>
</context>
<context>
    <name>Startup</name>
    <message>
        <source>nothing was ringing</source>
        <translation>لم يكن شيء يرن</translation>
    </message>
    <message>
        <source>%1; not using it</source>
        <translation>%1؛ لن يُستعمل</translation>
    </message>
    <message>
        <source>Dawnrook is not running</source>
        <translation>Dawnrook لا يعمل</translation>
    </message>
    <message>
        <source>the running instance did not take the request: %1</source>
        <translation>لم تقبل النسخة العاملة الطلب: %1</translation>
    </message>
    <message>
        <source>the running instance did not take the command: %1</source>
        <translation>لم تقبل النسخة العاملة الأمر: %1</translation>
    </message>
    <message>
        <source>Try &apos;dawnrook --help&apos; for more information.</source>
        <translation>جرّب &apos;dawnrook --help&apos; لمزيد من المعلومات.</translation>
    </message>
    <message>
        <source>--config applies to a new start only</source>
        <translation>ينطبق --config على تشغيل جديد فقط</translation>
    </message>
    <message>
        <source>already running; --config applies to a new start only</source>
        <translation>يعمل بالفعل؛ ينطبق --config على تشغيل جديد فقط</translation>
    </message>
    <message>
        <source>cannot make sure only one instance runs: %1</source>
        <translation>لا يمكن التأكد من أن نسخة واحدة فقط تعمل: %1</translation>
    </message>
    <message>
        <source>%1; running without it</source>
        <translation>%1؛ يعمل من دونه</translation>
    </message>
    <message>
        <source>the D-Bus name went away</source>
        <translation>اختفى اسم D-Bus</translation>
    </message>
    <message>
        <source>no display to connect to (DISPLAY is not set)</source>
        <translation>لا توجد شاشة للاتصال بها (DISPLAY غير مضبوط)</translation>
    </message>
    <message>
        <source>cannot connect to display %1</source>
        <translation>لا يمكن الاتصال بالشاشة %1</translation>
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
    <message>
        <source>%1 snoozed until %2</source>
        <translation>%1 مؤجل حتى %2</translation>
    </message>
    <message>
        <source>%1 (snoozed)</source>
        <translation>%1 (مؤجل)</translation>
    </message>
    <message>
        <source>%1 at %2</source>
        <comment>a notice before an alarm: Wake at 07:30</comment>
        <translation>%1 في %2</translation>
    </message>
    <message>
        <source>Skip</source>
        <translation>تخطي</translation>
    </message>
    <message>
        <source>Dismiss</source>
        <translation>تجاهل</translation>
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
    <name>TAppRequests</name>
    <message>
        <source>&apos;%1&apos;</source>
        <comment>a name in an answer</comment>
        <translation>&apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>what changed, then what rings next</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>no alarm named %1: there are no alarms</source>
        <translation>لا يوجد منبه باسم %1: لا توجد منبهات</translation>
    </message>
    <message>
        <source>no alarm named %1 (alarms: %2)</source>
        <translation>لا يوجد منبه باسم %1 (المنبهات: %2)</translation>
    </message>
    <message>
        <source>%1 is not available in this version of the running instance</source>
        <translation>%1 غير متاح في هذا الإصدار من النسخة العاملة</translation>
    </message>
    <message>
        <source>Unable to write to %1; nothing changed</source>
        <translation>تعذرت الكتابة إلى %1؛ لم يتغير شيء</translation>
    </message>
    <message>
        <source>Unable to write to %1: %2; nothing changed</source>
        <translation>تعذرت الكتابة إلى %1: %2؛ لم يتغير شيء</translation>
    </message>
    <message>
        <source>an alarm named %1 is there already</source>
        <translation>يوجد منبه باسم %1 بالفعل</translation>
    </message>
    <message>
        <source>Added %1 at %2</source>
        <translation>أضيف %1 في %2</translation>
    </message>
    <message numerus="yes">
        <source>%1 (%n alarms)</source>
        <comment>one name, more alarms</comment>
        <translation>
            <numerusform>%1 (%n منبه)</numerusform>
            <numerusform>%1 (منبه واحد)</numerusform>
            <numerusform>%1 (منبهان)</numerusform>
            <numerusform>%1 (%n منبهات)</numerusform>
            <numerusform>%1 (%n منبهًا)</numerusform>
            <numerusform>%1 (%n منبه)</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 is on</source>
        <translation>%1 مفعّل</translation>
    </message>
    <message>
        <source>%1 is off</source>
        <translation>%1 معطّل</translation>
    </message>
    <message>
        <source>skips %1</source>
        <translation>يتخطى %1</translation>
    </message>
    <message>
        <source>skips %1 already</source>
        <translation>يتخطى %1 بالفعل</translation>
    </message>
    <message>
        <source>%1 is off; nothing to skip</source>
        <translation>%1 معطّل؛ لا شيء لتخطيه</translation>
    </message>
    <message>
        <source>%1 rings once: switch it off with --disable instead; nothing to skip</source>
        <translation>%1 يرن مرة واحدة: عطّله بـ --disable بدلًا من ذلك؛ لا شيء لتخطيه</translation>
    </message>
    <message>
        <source>%1 never rings; nothing to skip</source>
        <translation>%1 لا يرن أبدًا؛ لا شيء لتخطيه</translation>
    </message>
    <message>
        <source>no snooze of %1 is pending</source>
        <translation>لا توجد غفوة معلقة لـ %1</translation>
    </message>
    <message>
        <source>The snooze of %1 is dismissed</source>
        <translation>أُلغيت غفوة %1</translation>
    </message>
    <message>
        <source>%1 is no length of time</source>
        <translation>%1 ليس مدة زمنية</translation>
    </message>
    <message>
        <source>%1 runs already (%2 left): stop it first with --timer-stop %3</source>
        <translation>%1 يعمل بالفعل (بقي %2): أوقفه أولًا بـ --timer-stop %3</translation>
    </message>
    <message>
        <source>%1 runs: %2, rings at %3</source>
        <translation>%1 يعمل: %2، يرن في %3</translation>
    </message>
    <message>
        <source>%1 runs: %2</source>
        <translation>%1 يعمل: %2</translation>
    </message>
    <message>
        <source>%1 is not running</source>
        <translation>%1 لا يعمل</translation>
    </message>
    <message>
        <source>%1 stopped at %2</source>
        <translation>%1 توقف عند %2</translation>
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
