// Tafeln der Vorführdaten: eine Gesamtschule am Westrand von Hannover,
// Schuljahr 1997/98. Namen so geschrieben, wie sie damals im Schulbüro standen
// (türkisch ş, ğ, ı als s, g, i; ć, č, š, ž, ł ohne Zeichen).
#include "vorfuehrdaten_tafeln.h"

namespace Vorfuehrdaten {
namespace {

// Deutsche Familien
const char* const DeNach[] = {
    "Müller", "Mueller", "Schmidt", "Schneider", "Fischer", "Meyer", "Meier", "Weber", "Wagner",
    "Becker", "Schulz", "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf",
    "Schröder", "Neumann", "Schwarz", "Zimmermann", "Braun", "Krüger", "Hartmann", "Lange",
    "Werner", "Krause", "Lehmann", "Schulze", "Köhler", "Herrmann", "König", "Walter", "Kaiser",
    "Fuchs", "Peters", "Scholz", "Möller", "Weiß", "Jung", "Hahn", "Schubert", "Vogel",
    "Friedrich", "Keller", "Günther", "Frank", "Berger", "Winkler", "Roth", "Lorenz", "Baumann",
    "Franke", "Albrecht", "Ludwig", "Böhm", "Bruns", "Ahrens", "Behrens", "Brandes", "Hinrichs",
    "Janssen", "Harms", "Heine", "Kruse", "Lüdeke", "Wiechmann", "Gerlach", "Dreyer", "Evers",
    "Bartels", "Kühne", "Otte", "Rabe", "Ohlendorf", "Wöhler", "Bode", "Brinkmann", "Meinecke",
    "Stünkel", "Heuer", "Thies", "Sievers", "Mertens", "Wehrmann", "Rust", "Bösche", "Knoop",
    "Wolters", "Busse", "Niemeyer", "Kolbe", "Tegtmeyer", "Pape", "Hölscher", "Grote", "Steinhoff"};
// KindAnlegen gives up after 20 draws if the family already uses each name drawn, so a first name
// list needs clearly more different names than the three children a family can have.
const char* const DeJungen[] = {
    "Christian", "Daniel", "Sebastian", "Michael", "Jan", "Dennis", "Tobias", "Florian", "Stefan",
    "Patrick", "Marcel", "Alexander", "Andreas", "Philipp", "Kevin", "Sascha", "Markus",
    "Matthias", "Björn", "Sven", "Thomas", "Nils", "Timo", "Benjamin", "Mario", "Marco",
    "Christoph", "René", "Dominik", "Tim", "Lars", "Jens", "Torben", "Kai", "Steffen", "Maik",
    "Marvin", "Niklas", "Hendrik", "Malte", "Felix", "Lukas", "Oliver", "Jörn", "Sören", "Jannik",
    "Moritz", "Dustin", "Pascal", "Robert", "Fabian", "Hauke"};
// Names are compared as whole strings. Kathrin and Ann-Kathrin, or Christina and Kristina, count
// as different and may both occur in one family.
const char* const DeMaedchen[] = {
    "Julia", "Christina", "Sarah", "Jennifer", "Katharina", "Stefanie", "Melanie", "Nicole",
    "Sandra", "Anna", "Laura", "Lisa", "Jessica", "Vanessa", "Kathrin", "Nadine", "Sabrina",
    "Janina", "Nina", "Kristina", "Maren", "Svenja", "Anne", "Inga", "Wiebke", "Jana", "Lena",
    "Mareike", "Tanja", "Daniela", "Franziska", "Carina", "Denise", "Sina", "Britta", "Meike",
    "Ann-Kathrin", "Jacqueline", "Yvonne", "Sophie", "Hanna", "Jasmin", "Miriam", "Friederike",
    "Saskia", "Marie", "Kim", "Sünje", "Antje", "Tina"};
// Used for half of the German families, as the last number of their row in Herkuenfte is 50.
// Parents' names are not compared with the children's, so a Michael may have a son Michael.
const char* const DeVaeter[] = {
    "Hans-Jürgen", "Jürgen", "Peter", "Michael", "Thomas", "Wolfgang", "Klaus", "Uwe", "Frank",
    "Andreas", "Bernd", "Rainer", "Dieter", "Manfred", "Detlef", "Ralf", "Holger", "Jörg",
    "Hartmut", "Karl-Heinz", "Werner", "Günter", "Heinz", "Matthias", "Dirk", "Volker"};
// The other half of the German families have a mother from this list as guardian. She is drawn
// once per family, so siblings show the same person.
const char* const DeMuetter[] = {
    "Monika", "Petra", "Sabine", "Andrea", "Gabriele", "Susanne", "Karin", "Birgit", "Angelika",
    "Martina", "Heike", "Ute", "Claudia", "Elke", "Renate", "Barbara", "Christiane", "Kerstin",
    "Silke", "Doris", "Marion", "Ingrid", "Bärbel", "Regina", "Anke", "Dagmar"};
// For German families these are places elsewhere in Germany. They serve as birthplaces of children
// born before the move; the previous school comes from SchulenUnten or SchulenOben instead.
const char* const DeFern[] = {
    "Bremen", "Hamburg", "Bielefeld", "Kassel", "Braunschweig", "Osnabrück", "Göttingen",
    "Oldenburg", "Wolfsburg", "Salzgitter", "Dortmund", "Essen", "Magdeburg", "Halle/Saale",
    "Leipzig", "Rostock", "Berlin", "Lüneburg", "Minden", "Stade"};
// A list with one entry still costs one draw: Zufall(1) returns 0 but advances the state all the
// same.
const char* const DeStaat[] = {"deu"};
// Repetition is the weighting here: 12 of 22 entries are eva, 6 ohn, 3 kat and 1 son, so about 55
// percent of the German families get eva.
const char* const DeKonf[] = {"eva", "eva", "eva", "eva", "eva", "eva", "eva", "eva", "eva", "eva",
                              "eva", "eva", "kat", "kat", "kat", "ohn", "ohn", "ohn", "ohn", "ohn",
                              "ohn", "son"};

// Türkische Familien
const char* const TrNach[] = {
    "Yilmaz", "Kaya", "Demir", "Sahin", "Çelik", "Yildiz", "Yildirim", "Öztürk", "Aydin",
    "Özdemir", "Arslan", "Dogan", "Kiliç", "Aslan", "Çetin", "Kara", "Koç", "Kurt", "Özkan",
    "Simsek", "Polat", "Korkmaz", "Erdogan", "Güler", "Aksoy", "Tekin", "Ünal", "Bulut", "Keskin",
    "Karaca", "Altun", "Topal", "Kösem", "Tas"};
// Letters such as Ö, ü and Ç may stay because CP437 has them. A name with ş or ğ would make Zeile
// report an error, and demodaten would then write no files.
const char* const TrJungen[] = {
    "Mehmet", "Mustafa", "Murat", "Serkan", "Hakan", "Volkan", "Emre", "Burak", "Tolga", "Cem",
    "Erkan", "Kemal", "Onur", "Özkan", "Sinan", "Fatih", "Yusuf", "Ömer", "Ercan", "Orhan",
    "Ali", "Hüseyin", "Cengiz", "Erdal"};
const char* const TrMaedchen[] = {
    "Ayse", "Fatma", "Zeynep", "Elif", "Özlem", "Derya", "Gülsen", "Sibel", "Esra", "Filiz",
    "Dilek", "Songül", "Yasemin", "Hülya", "Nesrin", "Meltem", "Aynur", "Serpil", "Nurcan",
    "Tülay", "Sevgi", "Emine", "Gül", "Canan"};
// Drawn for 80 percent of the Turkish families, so the mothers' list below is used for only about
// one in five.
const char* const TrVaeter[] = {
    "Mehmet", "Mustafa", "Ahmet", "Ali", "Hüseyin", "Hasan", "Ibrahim", "Ismail", "Osman",
    "Yusuf", "Süleyman", "Ramazan", "Halil", "Recep", "Kadir", "Cemal"};
const char* const TrMuetter[] = {
    "Fatma", "Ayse", "Emine", "Hatice", "Zeynep", "Elif", "Havva", "Zehra", "Sultan", "Meryem",
    "Hanife", "Gülsüm", "Saniye", "Nuray"};
// The longest name, Istanbul, has 8 letters. "Schule in Istanbul" thus has 18 characters, and each
// place here fits the first wording FruehereSchule tries.
const char* const TrFern[] = {
    "Ankara", "Istanbul", "Izmir", "Konya", "Kayseri", "Sivas", "Trabzon", "Adana", "Samsun",
    "Yozgat", "Çorum", "Erzurum", "Malatya", "Denizli", "Aksaray", "Tokat"};
// Four bytes in UTF-8 but three characters in CP437. Zeile measures the field after conversion, so
// it counts as three.
const char* const TrStaat[] = {"tür"};
const char* const TrKonf[] = {"isl"};

// Aussiedler aus Kasachstan und Russland
const char* const RuNach[] = {
    "Schmidt", "Wolf", "Becker", "Neufeld", "Janzen", "Dyck", "Klassen", "Friesen", "Penner",
    "Wiebe", "Reimer", "Martens", "Braun", "Hildebrandt", "Kraus", "Schäfer", "Wagner", "Weber",
    "Maier", "Keller", "Fast", "Giesbrecht", "Ens", "Rempel", "Hermann", "Lorenz", "Frank",
    "Schwindt"};
// KindAnlegen draws the sex before the name, so the choice between this list and the next also
// decides whether field 4 holds m or w.
const char* const RuJungen[] = {
    "Alexander", "Andreas", "Eduard", "Eugen", "Waldemar", "Viktor", "Artur", "Dimitri", "Sergej",
    "Witali", "Roman", "Denis", "Andrej", "Johann", "David", "Maxim"};
// Natalia and Natalie, or Jelena and Elena, are separate entries, so two sisters may bear such a
// pair.
const char* const RuMaedchen[] = {
    "Olga", "Natalia", "Swetlana", "Irina", "Jelena", "Tatjana", "Anna", "Lilli", "Elena",
    "Oxana", "Marina", "Julia", "Natalie", "Viktoria", "Katharina", "Helena"};
const char* const RuVaeter[] = {
    "Johann", "Jakob", "Peter", "Alexander", "Viktor", "Waldemar", "Heinrich", "Andreas", "David",
    "Eduard", "Wladimir", "Iwan"};
const char* const RuMuetter[] = {
    "Maria", "Lydia", "Olga", "Frieda", "Helene", "Irma", "Katharina", "Elvira", "Valentina",
    "Nina", "Ljudmila", "Erna"};
// These families get the wording with a number if it fits. "Schule Nr. 7 Barnaul" has exactly 20
// characters, but with number 12 it has 21 and turns into "Schule in Barnaul". Semipalatinsk is
// too long even for that and gives "Schule Semipalatinsk", again 20.
const char* const RuFern[] = {
    "Karaganda", "Pawlodar", "Kustanai", "Zelinograd", "Dschambul", "Alma-Ata", "Semipalatinsk",
    "Omsk", "Nowosibirsk", "Barnaul", "Slawgorod", "Orenburg", "Tomsk", "Frunse", "Taschkent"};
// As the nationality is deu throughout, the origin of these families shows only in birthplace,
// previous school and first names. The children were all born by June 1987 and the families came
// from 1988 on, so each birthplace comes from RuFern.
const char* const RuStaat[] = {"deu"};
// Out of 11 entries 6 are eva, 2 kat, 2 son and 1 ohn.
const char* const RuKonf[] = {"eva", "eva", "eva", "eva", "eva", "eva", "kat", "kat", "son", "son",
                              "ohn"};

// Polnische Familien, zum Teil Aussiedler aus Schlesien
const char* const PlNach[] = {
    "Nowak", "Wójcik", "Kowalczyk", "Mazur", "Krawczyk", "Zajac", "Wozniak", "Kaczmarek",
    "Pawlak", "Michalak", "Sikora", "Baran", "Duda", "Wróbel", "Kubiak", "Malek", "Pietrzak"};
// CP437 has no ł, hence Michal, Pawel and Lukasz. The ó in Wójcik, Józef and Kraków does exist
// there and is kept.
const char* const PlJungen[] = {
    "Tomasz", "Piotr", "Krzysztof", "Marcin", "Michal", "Pawel", "Lukasz", "Dawid", "Adam",
    "Mariusz", "Damian", "Sebastian", "Rafal", "Grzegorz", "Kamil"};
const char* const PlMaedchen[] = {
    "Agnieszka", "Katarzyna", "Magdalena", "Joanna", "Monika", "Anna", "Justyna", "Aleksandra",
    "Marta", "Ewa", "Dorota", "Karolina", "Sylwia", "Beata", "Natalia"};
// Drawn for 60 percent of the Polish families; the rest take a name from PlMuetter.
const char* const PlVaeter[] = {"Jan", "Andrzej", "Stanislaw", "Tadeusz", "Jerzy", "Zbigniew",
                                "Henryk", "Ryszard", "Józef", "Marek"};
const char* const PlMuetter[] = {"Maria", "Krystyna", "Barbara", "Elzbieta", "Danuta", "Teresa",
                                 "Jadwiga", "Halina", "Irena", "Grazyna"};
// Opole and Oppeln are the same city under its Polish and its German name, so it comes up twice as
// often as, say, Gdansk.
const char* const PlFern[] = {"Katowice", "Gliwice", "Opole", "Gdansk", "Wroclaw", "Poznan",
                              "Szczecin", "Bytom", "Zabrze", "Kraków", "Ratibor", "Oppeln"};
// Three of five entries are son and two are deu, so about 40 percent of these families have German
// nationality. It is drawn once per family and holds for all its children.
const char* const PlStaat[] = {"son", "son", "son", "deu", "deu"};
// Seven of eight entries are kat. Confession and nationality are drawn independently, so any
// combination can occur.
const char* const PlKonf[] = {"kat", "kat", "kat", "kat", "kat", "kat", "kat", "ohn"};

// Bosnische Flüchtlinge
const char* const BaNach[] = {"Hodzic", "Begic", "Mehmedovic", "Hasanovic", "Osmanovic", "Husic",
                              "Alic", "Mujic", "Salihovic", "Delic", "Hadzic", "Omerovic"};
// Jasmin is a boy's name here and a girl's name in DeMaedchen. That causes no mix-up, since each
// origin has its own lists and the sex is settled beforehand.
const char* const BaJungen[] = {"Amir", "Emir", "Adnan", "Senad", "Edin", "Jasmin", "Haris",
                                "Kenan", "Damir", "Mirza", "Nermin", "Armin"};
const char* const BaMaedchen[] = {"Amela", "Selma", "Lejla", "Azra", "Alma", "Emina", "Aida",
                                  "Medina", "Amra", "Sanela", "Belma", "Elma"};
// Senad also stands among the boys, so father and son may share it.
const char* const BaVaeter[] = {"Mehmed", "Mustafa", "Senad", "Safet", "Enver", "Hasan", "Husein",
                                "Ibrahim", "Nedzad", "Muhamed"};
const char* const BaMuetter[] = {"Fatima", "Emina", "Sabina", "Mirsada", "Hajra", "Senada",
                                 "Azra", "Amira", "Esma"};
// These families came between 1992 and 1995, after the birth of every child in grades 5 to 10, so
// all their birthplaces come from this list. "Schule in Banja Luka" fills the 20 characters
// exactly; a longer name would drop to the shorter wording.
const char* const BaFern[] = {"Sarajevo", "Tuzla", "Banja Luka", "Zenica", "Mostar", "Bihac",
                              "Doboj", "Prijedor", "Brcko", "Zvornik"};
// Holds the same value as SonStaat but is a list of its own, so it can be changed without touching
// the Serbian, Croatian, Portuguese and Greek families.
const char* const BaStaat[] = {"son"};
const char* const BaKonf[] = {"isl"};

// Serbische und kroatische Familien, seit den Siebzigern hier
const char* const RsNach[] = {"Jovanovic", "Petrovic", "Nikolic", "Markovic", "Djordjevic",
                              "Stojanovic", "Ilic", "Pavlovic", "Popovic", "Stankovic",
                              "Todorovic"};
// Only a tenth of these families moved in at all, between 1985 and 1992. The others have zuzug 0
// and thus children with local birthplaces.
const char* const RsJungen[] = {"Nenad", "Marko", "Nikola", "Stefan", "Milos", "Aleksandar",
                                "Dejan", "Vladimir", "Ivan", "Bojan"};
const char* const RsMaedchen[] = {"Jelena", "Ivana", "Milica", "Marija", "Tanja", "Natasa",
                                  "Sanja", "Jovana", "Dragana", "Biljana"};
const char* const RsVaeter[] = {"Dragan", "Milan", "Zoran", "Goran", "Slobodan", "Miroslav",
                                "Dragoljub", "Branko"};
const char* const RsMuetter[] = {"Snezana", "Jelena", "Mirjana", "Vesna", "Dragana", "Ljiljana",
                                 "Gordana", "Slavica"};
// Kragujevac has 10 letters, the most that "Schule in " leaves room for within 20 characters.
const char* const RsFern[] = {"Belgrad", "Nis", "Kragujevac", "Novi Sad", "Pozarevac",
                              "Smederevo"};
const char* const HrNach[] = {"Horvat", "Kovacevic", "Babic", "Maric", "Juric", "Novak",
                              "Knezevic", "Vukovic", "Bozic", "Pavic", "Grgic", "Matic"};
// Ivan and Marko also occur in RsJungen. The lists are independent, so a change in one leaves the
// other origin as it is.
const char* const HrJungen[] = {"Ivan", "Josip", "Mario", "Ante", "Tomislav", "Marko", "Dario",
                                "Kristijan", "Davor", "Zeljko"};
const char* const HrMaedchen[] = {"Marina", "Ivana", "Ana", "Kristina", "Petra", "Martina",
                                  "Maja", "Katarina", "Mirela", "Ivona"};
const char* const HrVaeter[] = {"Ivan", "Josip", "Ante", "Stjepan", "Marko", "Tomislav", "Franjo",
                                "Mato"};
const char* const HrMuetter[] = {"Marija", "Ana", "Kata", "Ivanka", "Mara", "Ruza", "Zdenka",
                                 "Anka"};
// Slavonski Brod, with 14 letters, fits neither "Schule in" (24) nor "Schule" (21). FruehereSchule
// then returns the bare place name.
const char* const HrFern[] = {"Zagreb", "Split", "Osijek", "Vukovar", "Slavonski Brod", "Zadar",
                              "Sibenik", "Imotski"};
// Shared by the Serbian and the Greek row, so a change here affects both origins.
const char* const OrthKonf[] = {"son"};
// Shared by the Croatian, Italian, Spanish and Portuguese rows.
const char* const KatKonf[] = {"kat"};

// Italienische, spanische, portugiesische und griechische Familien
const char* const ItNach[] = {"Rossi", "Russo", "Esposito", "Romano", "Colombo", "Ricci",
                              "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Costa",
                              "Giordano", "Mancini", "Lombardi", "Caruso", "Di Stefano"};
// Surnames in ItNach such as De Luca contain a space. That does no harm in the data file, since
// Zeile separates the fields with tabs.
const char* const ItJungen[] = {"Marco", "Luca", "Alessandro", "Francesco", "Giuseppe",
                                "Antonio", "Salvatore", "Davide", "Fabio", "Stefano", "Roberto",
                                "Daniele"};
const char* const ItMaedchen[] = {"Giulia", "Francesca", "Maria", "Angela", "Sabrina", "Daniela",
                                  "Roberta", "Valentina", "Stefania", "Silvia", "Simona",
                                  "Alessia"};
const char* const ItVaeter[] = {"Giuseppe", "Antonio", "Salvatore", "Francesco", "Vincenzo",
                                "Giovanni", "Pasquale", "Domenico"};
const char* const ItMuetter[] = {"Maria", "Anna", "Giuseppina", "Rosa", "Angela", "Concetta",
                                 "Carmela", "Lucia"};
// Reggio Calabria is the longest place in this list with 15 letters. Even "Schule Reggio Calabria"
// has 22 characters, so only the place name goes into the field.
const char* const ItFern[] = {"Neapel", "Palermo", "Catania", "Bari", "Foggia", "Reggio Calabria",
                              "Cosenza", "Avellino", "Agrigento", "Lecce"};
const char* const ItStaat[] = {"ita"};
// The small letters á, é, í, ó, ú and ñ exist in CP437, but the capital Á does not: a name like
// Álvaro would be reported by Zeile.
const char* const EsNach[] = {"García", "Fernández", "Martínez", "López", "Sánchez", "Rodríguez",
                              "González", "Pérez", "Gómez", "Díaz", "Castro", "Iglesias"};
const char* const EsJungen[] = {"Javier", "Carlos", "José", "Antonio", "Raúl", "David", "Daniel",
                                "Pablo", "Sergio", "Alejandro"};
const char* const EsMaedchen[] = {"María", "Carmen", "Rocío", "Lucía", "Marta", "Isabel",
                                  "Cristina", "Laura", "Elena", "Raquel"};
const char* const EsVaeter[] = {"José", "Antonio", "Manuel", "Francisco", "Juan", "Jesús",
                                "Ramón"};
const char* const EsMuetter[] = {"María", "Carmen", "Dolores", "Pilar", "Isabel", "Josefa",
                                 "Rosa"};
// La Coruña counts as 9 characters although ñ takes two bytes in UTF-8, so "Schule in La Coruña"
// comes to 19 and fits.
const char* const EsFern[] = {"Madrid", "Sevilla", "La Coruña", "Orense", "Vigo", "Málaga",
                              "Granada", "Córdoba", "León", "Lugo"};
const char* const EsStaat[] = {"spa"};
// ç and the vowels with an acute accent can be kept, but ã and õ are not in CP437, so a name such
// as Simões could not be stored as it is.
const char* const PtNach[] = {"Silva", "Santos", "Ferreira", "Pereira", "Oliveira", "Costa",
                              "Rodrigues", "Martins", "Sousa", "Fernandes", "Gonçalves", "Lopes",
                              "Marques", "Almeida", "Ribeiro", "Carvalho", "Teixeira", "Pinto"};
const char* const PtJungen[] = {"Pedro", "Paulo", "Ricardo", "Nuno", "Rui", "Carlos", "Miguel",
                                "Tiago", "Bruno", "Hugo", "Filipe", "Sérgio"};
const char* const PtMaedchen[] = {"Ana", "Sandra", "Sónia", "Cátia", "Patrícia", "Marta",
                                  "Carla", "Susana", "Cristina", "Vanessa", "Andreia", "Liliana"};
const char* const PtVaeter[] = {"José", "Manuel", "António", "Joaquim", "Fernando", "Carlos",
                                "Luís", "Armando"};
const char* const PtMuetter[] = {"Maria", "Ana", "Fernanda", "Rosa", "Isabel", "Lurdes",
                                 "Fátima", "Graça"};
// Lissabon is the longest entry with 8 letters, so "Schule in" fits before each of these places.
const char* const PtFern[] = {"Porto", "Lissabon", "Braga", "Coimbra", "Viseu", "Aveiro",
                              "Guarda", "Chaves", "Leiria", "Faro"};
const char* const GrNach[] = {"Georgiou", "Dimitriou", "Christodoulou", "Papaioannou",
                              "Konstantinou", "Athanasiou", "Panagiotou", "Vasiliou", "Theodorou",
                              "Nikolaou"};
const char* const GrJungen[] = {"Georgios", "Dimitrios", "Konstantinos", "Nikolaos", "Ioannis",
                                "Christos", "Panagiotis", "Alexandros", "Michail", "Stavros"};
const char* const GrMaedchen[] = {"Eleni", "Maria", "Sofia", "Katerina", "Despina", "Vasiliki",
                                  "Anastasia", "Georgia", "Christina", "Paraskevi", "Ioanna"};
const char* const GrVaeter[] = {"Georgios", "Dimitrios", "Konstantinos", "Ioannis", "Nikolaos",
                                "Christos", "Vasilios", "Athanasios"};
const char* const GrMuetter[] = {"Maria", "Eleni", "Aikaterini", "Vasiliki", "Sofia", "Georgia",
                                 "Anastasia", "Despina"};
// "Schule in Thessaloniki" has 22 characters, so the third wording is used here: "Schule
// Thessaloniki" with 19.
const char* const GrFern[] = {"Thessaloniki", "Athen", "Kavala", "Drama", "Serres", "Kilkis",
                              "Katerini", "Ioannina", "Larisa", "Xanthi"};
// Serves four origins: the Serbian, Croatian, Portuguese and Greek rows.
const char* const SonStaat[] = {"son"};

// Orte des Einzugsgebiets
const char* const GaPlz[] = {"30823", "30826", "30827"};
// Postcode and street are drawn separately, so any postcode of the town may meet any street.
// "Berenbosteler Str." is already shortened and has 18 characters: it takes "7" but not "12", so
// it appears only with single-digit house numbers.
const char* const GaStr[] = {
    "Planetenring", "Havelser Straße", "Berenbosteler Str.", "Osterwalder Straße",
    "Meyenfelder Straße", "Schlesierallee", "Am Hasenberg", "Eichenweg", "Birkenweg",
    "Lindenstraße", "Goethestraße", "Schillerstraße", "Am Wiesengrund", "Kiefernweg",
    "Fliederweg", "Saturnring", "Jupiterweg", "Am Markt", "Frielinger Straße", "Horster Weg",
    "Rehkamp", "Im Sande", "Mühlenweg", "Torfweg"};
// Drawn once per family, so siblings share the primary school. It stays as the previous school
// unless the family moved in after the child's grade 5 had begun.
const char* const GaGs[] = {"GS Auf der Horst", "GS Berenbostel", "GS Havelse", "GS Osterwald",
                            "GS Frielingen", "GS Garbsen-Mitte", "GS Schöneworth",
                            "GS Meyenfeld", "GS Altgarbsen"};
// Five of nine entries are Hannover, which makes it the usual birthplace. Unlike the primary
// school, the birthplace is drawn for each child, so siblings may differ.
const char* const GaGeb[] = {"Hannover", "Hannover", "Hannover", "Hannover", "Garbsen",
                             "Neustadt a. Rbge.", "Langenhagen", "Hannover", "Wunstorf"};
const char* const SePlz[] = {"30926"};
// "Hannoversche Straße" has 19 characters, so even a single-digit number makes it too long and it
// always appears as "Hannoversche Str.".
const char* const SeStr[] = {"Hannoversche Straße", "Bahnhofstraße", "Kirchstraße", "Am Brink",
                             "Gartenstraße", "Ulmenweg", "Drosselweg", "Dorfstraße",
                             "Lohnder Straße", "Am Kanal", "Wiesenweg", "Rosenstraße",
                             "Harenberger Str.", "Im Winkel"};
const char* const SeGs[] = {"GS Seelze", "GS Letter", "GS Lohnde", "GS Harenberg", "GS Dedensen",
                            "GS Almhorst", "GS Velber"};
const char* const SeGeb[] = {"Hannover", "Hannover", "Hannover", "Gehrden", "Seelze", "Wunstorf"};
const char* const HaPlz[] = {"30419", "30453", "30455"};
// Both spellings are shortened: "Weizenfeldstraße 112a" with 21 characters becomes "Weizenfeldstr.
// 112a". "Körtingsdorfer Weg" offers nothing to shorten and, with its 18 characters, leaves room
// for one digit only.
const char* const HaStr[] = {"Stöckener Straße", "Fuhsestraße", "Eichsfelder Straße",
                             "Weizenfeldstraße", "Wunstorfer Straße", "Harenberger Straße",
                             "Ahlemer Straße", "Sackmannstraße", "Am Lindenhofe",
                             "Brunnenstraße", "Petristraße", "Körtingsdorfer Weg",
                             "Davenstedter Straße", "Liepmannstraße"};
// "GS Fuhsestraße" stays as written, because only Strasse shortens, and it handles addresses, not
// school names.
const char* const HaGs[] = {"GS Stöcken", "GS Marienwerder", "GS Ahlem", "GS Limmer",
                            "GS Fuhsestraße", "GS Badenstedt", "GS Davenstedt"};
const char* const HaGeb[] = {"Hannover", "Hannover", "Hannover", "Hannover", "Hannover",
                             "Langenhagen", "Laatzen", "Hildesheim", "Celle"};
const char* const WuPlz[] = {"31515"};
// "Kolenfelder Straße" has 18 characters. Number 7 just fits in full, while 12 gives "Kolenfelder
// Str. 12".
const char* const WuStr[] = {"Hindenburgstraße", "Lange Straße", "Nordstraße", "Am Stadtgraben",
                             "Kolenfelder Straße", "Luther Weg", "Barnestraße", "Südstraße",
                             "Am Bürgerpark", "Wiesenstraße"};
const char* const WuGs[] = {"GS Wunstorf-Nord", "GS Luthe", "GS Kolenfeld", "GS Idensen",
                            "GS Klein Heidorn"};
// Wunstorf and Hannover stand here twice each, so each is drawn for a third of the children born
// here.
const char* const WuGeb[] = {"Wunstorf", "Wunstorf", "Hannover", "Hannover", "Neustadt a. Rbge.",
                             "Nienburg"};
const char* const GePlz[] = {"30989"};
const char* const GeStr[] = {"Steintor", "Lange Feldstraße", "Am Burgberg", "Dammstraße",
                             "Kirchstraße", "Schulstraße", "Ditterker Weg", "Bünteweg"};
const char* const GeGs[] = {"GS Gehrden", "GS Lenthe", "GS Everloh", "GS Ditterke"};
const char* const GeGeb[] = {"Gehrden", "Gehrden", "Hannover", "Hannover", "Hameln"};

// For entry up to grade 6. FruehereSchule returns these names without measuring them, so a new
// entry must itself keep to 20 characters; "Gesamtschule Kassel" has 19.
const char* const Unten[] = {"OS Nienburg", "OS Celle-Heese", "OS Burgdorf", "OS Lehrte",
                             "OS Hameln-Nord", "OS Neustadt", "IGS Wolfsburg", "IGS Linden",
                             "Gesamtschule Kassel", "OS Stade"};
// For entry from grade 7 on. "Sekundarschule Halle" and "Mittelschule Leipzig" use all 20
// characters. IGS Linden stands in both lists and can thus occur at any grade.
const char* const Oben[] = {"HS Peine", "RS Celle", "Realschule Nienburg", "Gymnasium Hameln",
                            "IGS Linden", "IGS Roderbruch", "KGS Sehnde", "Gymnasium Stade",
                            "Sekundarschule Halle", "Mittelschule Leipzig", "Realschule Minden"};

}  // namespace

// The weights add up to 1000, so 716 means 71.6 percent. A draw of 800 passes the first row,
// leaves 84 and picks the Turkish one. After the lists come the percentage of families that moved
// in, the first and last year of the move, the school wording and the percentage of fathers as
// guardian. Where no family arrived after July 1992, as in the Polish row, the wording only marks
// the origin as foreign, which affects the enrolment date and the share of older children.
const Herkunft Herkuenfte[] = {
    {716, L(DeNach), L(DeJungen), L(DeMaedchen), L(DeVaeter), L(DeMuetter), L(DeFern),
     L(DeStaat), L(DeKonf), 7, 1986, 1997, nullptr, 50},
    {110, L(TrNach), L(TrJungen), L(TrMaedchen), L(TrVaeter), L(TrMuetter), L(TrFern),
     L(TrStaat), L(TrKonf), 15, 1984, 1996, "Schule in", 80},
    {60, L(RuNach), L(RuJungen), L(RuMaedchen), L(RuVaeter), L(RuMuetter), L(RuFern), L(RuStaat),
     L(RuKonf), 100, 1988, 1997, "Schule Nr.", 60},
    {30, L(PlNach), L(PlJungen), L(PlMaedchen), L(PlVaeter), L(PlMuetter), L(PlFern), L(PlStaat),
     L(PlKonf), 100, 1987, 1991, "Schule in", 60},
    {20, L(BaNach), L(BaJungen), L(BaMaedchen), L(BaVaeter), L(BaMuetter), L(BaFern),
     L(BaStaat), L(BaKonf), 100, 1992, 1995, "Schule in", 70},
    {12, L(RsNach), L(RsJungen), L(RsMaedchen), L(RsVaeter), L(RsMuetter), L(RsFern),
     L(SonStaat), L(OrthKonf), 10, 1985, 1992, "Schule in", 70},
    {12, L(HrNach), L(HrJungen), L(HrMaedchen), L(HrVaeter), L(HrMuetter), L(HrFern),
     L(SonStaat), L(KatKonf), 15, 1985, 1993, "Schule in", 70},
    {15, L(ItNach), L(ItJungen), L(ItMaedchen), L(ItVaeter), L(ItMuetter), L(ItFern), L(ItStaat),
     L(KatKonf), 10, 1984, 1994, "Schule in", 70},
    {7, L(EsNach), L(EsJungen), L(EsMaedchen), L(EsVaeter), L(EsMuetter), L(EsFern), L(EsStaat),
     L(KatKonf), 5, 1984, 1992, "Schule in", 70},
    {10, L(PtNach), L(PtJungen), L(PtMaedchen), L(PtVaeter), L(PtMuetter), L(PtFern),
     L(SonStaat), L(KatKonf), 15, 1985, 1995, "Schule in", 70},
    {8, L(GrNach), L(GrJungen), L(GrMaedchen), L(GrVaeter), L(GrMuetter), L(GrFern), L(SonStaat),
     L(OrthKonf), 10, 1984, 1994, "Schule in", 70},
};
// Follows the table by itself when a row is added, as does the sum of weights in NeueFamilie. A
// const at namespace scope needs an earlier extern declaration to be visible in vorfuehrdaten.cpp.
const size_t HerkunftAnzahl = sizeof Herkuenfte / sizeof Herkuenfte[0];
// The German row must stay first. NeueFamilie compares addresses with this reference to decide who
// may have a guardian with a different surname.
const Herkunft& Deutsch = Herkuenfte[0];

// The weights must add up to 100, because NeueFamilie passes that number as a literal. The last
// two numbers bound the digits after the area code: 05131 with 5 or 6 digits gives 10 or 11
// characters, and 0511 with 6 or 7 gives the same. No number in this table gets longer than 11.
const Ort Orte[] = {
    {45, "Garbsen", L(GaPlz), L(GaStr), L(GaGs), L(GaGeb), "05131", 5, 6},
    {22, "Seelze", L(SePlz), L(SeStr), L(SeGs), L(SeGeb), "05137", 4, 6},
    {20, "Hannover", L(HaPlz), L(HaStr), L(HaGs), L(HaGeb), "0511", 6, 7},
    {8, "Wunstorf", L(WuPlz), L(WuStr), L(WuGs), L(WuGeb), "05031", 4, 6},
    {5, "Gehrden", L(GePlz), L(GeStr), L(GeGs), L(GeGeb), "05108", 4, 5},
};
// Only the count adapts to a new town; the weights have to be balanced again by hand, or
// NachGewicht would never reach the rows beyond 100.
const size_t OrtAnzahl = sizeof Orte / sizeof Orte[0];

// Used only for families whose row has no school wording, which in Herkuenfte is the German one
// alone.
const Liste SchulenUnten = L(Unten);
const Liste SchulenOben = L(Oben);

}  // namespace Vorfuehrdaten
