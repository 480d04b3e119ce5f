<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>GaugeNews</name>
    <message>
        <source>Внимание! </source>
        <translation>Warning! </translation>
    </message>
</context>
<context>
    <name>MessageBoxes</name>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>PetState</name>
    <message>
        <source>Вес</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Вес в процентах от нормы</source>
        <translation>Weight, per cent of normal</translation>
    </message>
    <message>
        <source>Сытость</source>
        <translation>Satiety</translation>
    </message>
    <message>
        <source>Сытость в процентах от нормы</source>
        <translation>Satiety, per cent of normal</translation>
    </message>
    <message>
        <source>Знания</source>
        <translation>Knowledge</translation>
    </message>
    <message>
        <source>Знания в процентах от нормы</source>
        <translation>Knowledge, per cent of normal</translation>
    </message>
    <message>
        <source>Здоровье</source>
        <translation>Health</translation>
    </message>
    <message>
        <source>Здоровье в процентах от нормы</source>
        <translation>Health, per cent of normal</translation>
    </message>
    <message>
        <source>Лень</source>
        <translation>Laziness</translation>
    </message>
    <message>
        <source>Лень : проценты до бездельника </source>
        <translation>Laziness: per cent of the way to a layabout </translation>
    </message>
    <message>
        <source>Настроение</source>
        <translation>Mood</translation>
    </message>
    <message>
        <source>Настроение в процентах от нормы</source>
        <translation>Mood, per cent of normal</translation>
    </message>
    <message>
        <source>Доброта</source>
        <translation>Kindness</translation>
    </message>
    <message>
        <source>Доброта в процентах от нормы</source>
        <translation>Kindness, per cent of normal</translation>
    </message>
    <message>
        <source>Выращен на</source>
        <translation>Grown up</translation>
    </message>
    <message>
        <source>Возраст в процентах до окончания игры</source>
        <translation>Age, per cent of the way to the end of the game</translation>
    </message>
    <message>
        <source>Программист</source>
        <translation>Programmer</translation>
    </message>
</context>
<context>
    <name>Rules</name>
    <message>
        <source>%1 лопнул от переедания !</source>
        <translation>%1 burst from overeating!</translation>
    </message>
    <message>
        <source>%1 помер от голода !</source>
        <translation>%1 died of hunger!</translation>
    </message>
    <message>
        <source>%1 помер от плохого здоровья!</source>
        <translation>%1 died of poor health!</translation>
    </message>
    <message>
        <source>%1 сбежал от плохого настроения</source>
        <translation>%1 ran away in a bad mood</translation>
    </message>
    <message>
        <source>%1 вырос</source>
        <translation>%1 has grown up</translation>
    </message>
    <message>
        <source>От лени %1 не смог устроиться на работу</source>
        <translation>%1 was too lazy to get a job</translation>
    </message>
    <message>
        <source>От недостатка знаний %1 не смог устроиться на работу</source>
        <translation>%1 knew too little to get a job</translation>
    </message>
    <message>
        <source>%1 стал великим взломщиком</source>
        <translation>%1 became a great hacker</translation>
    </message>
    <message>
        <source>%1 стал великим программистом</source>
        <translation>%1 became a great programmer</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Игра : Zorbik или вырасти хакера</source>
        <translation>Game: Zorbik, or Raise a Hacker</translation>
    </message>
    <message>
        <source>Версия 1.4</source>
        <translation>Version 1.4</translation>
    </message>
    <message>
        <source>Разработчик : Quillon</source>
        <translation>Developer: Quillon</translation>
    </message>
    <message>
        <source>Последнюю версию можно скачать на:</source>
        <translation>Get the latest version at:</translation>
    </message>
    <message>
        <source>E-mail : zorbik@zorbik.example.com</source>
        <translation>E-mail: zorbik@zorbik.example.com</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Вес</source>
        <translation>Weight</translation>
    </message>
    <message>
        <source>Сытость</source>
        <translation>Satiety</translation>
    </message>
    <message>
        <source>Знания</source>
        <translation>Knowledge</translation>
    </message>
    <message>
        <source>Здоровье</source>
        <translation>Health</translation>
    </message>
    <message>
        <source>Лень</source>
        <translation>Laziness</translation>
    </message>
    <message>
        <source>Настроение</source>
        <translation>Mood</translation>
    </message>
    <message>
        <source>Доброта</source>
        <translation>Kindness</translation>
    </message>
    <message>
        <source>Выращен на</source>
        <translation>Grown up</translation>
    </message>
    <message>
        <source>Это ваш питомец</source>
        <translation>This is your pet</translation>
    </message>
    <message>
        <source>Питомец</source>
        <translation>Pet</translation>
    </message>
    <message>
        <source>Время по часам компьютера</source>
        <translation>Time by the computer&apos;s clock</translation>
    </message>
    <message>
        <source>Снова можно обучать.</source>
        <translation>Lessons are open again.</translation>
    </message>
    <message>
        <source>Снова можно гулять.</source>
        <translation>Walks are open again.</translation>
    </message>
    <message>
        <source>Открыт новый раздел: %1.</source>
        <translation>New section open: %1.</translation>
    </message>
    <message>
        <source>Открыт новый урок: %1.</source>
        <translation>New lesson open: %1.</translation>
    </message>
    <message>
        <source>Выйти из программы ?</source>
        <translation>Exit the game?</translation>
    </message>
    <message>
        <source>Запись игры</source>
        <translation>Saving the game</translation>
    </message>
    <message>
        <source>Записать игру ?</source>
        <translation>Save the game?</translation>
    </message>
    <message>
        <source>Загрузить игру ?</source>
        <translation>Load the saved game?</translation>
    </message>
    <message>
        <source>Игра записана.</source>
        <translation>Game saved.</translation>
    </message>
    <message>
        <source>Можно обучать.</source>
        <translation>Lessons are open.</translation>
    </message>
    <message>
        <source>Обучать можно через %1 с.</source>
        <translation>Lessons open in %1 s.</translation>
    </message>
    <message>
        <source>Можно гулять.</source>
        <translation>Walks are open.</translation>
    </message>
    <message>
        <source>Гулять можно через %1 с.</source>
        <translation>Walks open in %1 s.</translation>
    </message>
    <message>
        <source>Последнее: %1</source>
        <translation>Latest: %1</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Кушать</source>
        <translation>F&amp;ood</translation>
    </message>
    <message>
        <source>&amp;Есть</source>
        <translation>&amp;Eat</translation>
    </message>
    <message>
        <source>&amp;Пить</source>
        <translation>&amp;Drink</translation>
    </message>
    <message>
        <source>&amp;Лечить</source>
        <translation>&amp;Treat</translation>
    </message>
    <message>
        <source>&amp;Обучать</source>
        <translation>T&amp;each</translation>
    </message>
    <message>
        <source>&amp;Основные знания</source>
        <translation>&amp;Basics</translation>
    </message>
    <message>
        <source>&amp;Знания по ПК</source>
        <translation>&amp;Computing</translation>
    </message>
    <message>
        <source>&amp;ОС</source>
        <translation>&amp;OS</translation>
    </message>
    <message>
        <source>&amp;Программирование</source>
        <translation>&amp;Programming</translation>
    </message>
    <message>
        <source>&amp;Взлом</source>
        <translation>&amp;Hacking</translation>
    </message>
    <message>
        <source>&amp;Развлечения</source>
        <translation>F&amp;un</translation>
    </message>
    <message>
        <source>&amp;Смотреть ТВ</source>
        <translation>&amp;Watch TV</translation>
    </message>
    <message>
        <source>&amp;Наказать</source>
        <translation>&amp;Punish</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Имя хакера</source>
        <translation>&amp;Hacker&apos;s name</translation>
    </message>
    <message>
        <source>&amp;Сохранить</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Загрузить</source>
        <translation>&amp;Load</translation>
    </message>
    <message>
        <source>&amp;Настройки ...</source>
        <translation>Se&amp;ttings ...</translation>
    </message>
    <message>
        <source>За&amp;кончить</source>
        <translation>&amp;Finish</translation>
    </message>
    <message>
        <source>&amp;Выход</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Курица</source>
        <translation>&amp;Chicken</translation>
    </message>
    <message>
        <source>&amp;Салат</source>
        <translation>&amp;Salad</translation>
    </message>
    <message>
        <source>&amp;Мороженное</source>
        <translation>&amp;Ice cream</translation>
    </message>
    <message>
        <source>&amp;Сок</source>
        <translation>&amp;Juice</translation>
    </message>
    <message>
        <source>&amp;Чай</source>
        <translation>&amp;Tea</translation>
    </message>
    <message>
        <source>&amp;Дома</source>
        <translation>At &amp;home</translation>
    </message>
    <message>
        <source>&amp;У доктора</source>
        <translation>At the &amp;doctor&apos;s</translation>
    </message>
    <message>
        <source>&amp;Читать</source>
        <translation>&amp;Reading</translation>
    </message>
    <message>
        <source>&amp;Писать</source>
        <translation>&amp;Writing</translation>
    </message>
    <message>
        <source>&amp;Паролей</source>
        <translation>&amp;Passwords</translation>
    </message>
    <message>
        <source>&amp;Сетей</source>
        <translation>&amp;Networks</translation>
    </message>
    <message>
        <source>&amp;Банковских систем</source>
        <translation>&amp;Banking systems</translation>
    </message>
    <message>
        <source>&amp;Чемпионат F1</source>
        <translation>&amp;F1 championship</translation>
    </message>
    <message>
        <source>&amp;Поле чудес</source>
        <translation>Field of &amp;Wonders</translation>
    </message>
    <message>
        <source>Передача &quot;&amp;Компьютер&quot;</source>
        <translation>The &quot;&amp;Computer&quot; show</translation>
    </message>
    <message>
        <source>&amp;Боевик</source>
        <translation>&amp;Action film</translation>
    </message>
    <message>
        <source>&amp;Гулять</source>
        <translation>&amp;Go for a walk</translation>
    </message>
    <message>
        <source>&amp;Играть в Quake II</source>
        <translation>Play &amp;Quake II</translation>
    </message>
    <message>
        <source>&amp;Запереть в темном сарае</source>
        <translation>&amp;Lock in a dark shed</translation>
    </message>
    <message>
        <source>&amp;О программе</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Авторы</source>
        <translation>&amp;Credits</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Имя хакера</source>
        <translation>Hacker&apos;s name</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Программист</source>
        <translation>Programmer</translation>
    </message>
    <message>
        <source>Имя питомца</source>
        <translation>Pet&apos;s name</translation>
    </message>
</context>
<context>
    <name>TForm4</name>
    <message>
        <source>Авторы</source>
        <translation>Credits</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>        Тарвелин :
 автор , программирование , 
 тестирование ,оформление,  
       графика , анимация.
         
         Мирдосов :
           тестирование,
        распространение.

    Особая благодарность:

          Велкаров
        распространение.</source>
        <translation>           Tarvelin:
   author, programming,
     testing, design,
  graphics, animation.

          Mirdosov:
            testing,
         distribution.

       Special thanks:

           Velkarov
         distribution.</translation>
    </message>
</context>
<context>
    <name>TForm5</name>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Показывать всплывающие подсказки</source>
        <translation>Show pop-up hints</translation>
    </message>
    <message>
        <source>Показывать время</source>
        <translation>Show the time</translation>
    </message>
    <message>
        <source>Двойная скорость</source>
        <translation>Double speed</translation>
    </message>
    <message>
        <source>Цвет основного окна</source>
        <translation>Main window colour</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
</context>
</TS>
