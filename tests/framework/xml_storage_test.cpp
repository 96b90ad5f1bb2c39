#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include "framework/collection.h"
#include "framework/container.h"
#include "framework/simple_xml_types.h"
#include "framework/stream_fields.h"
#include "framework/xml_storage.h"

#include <QBuffer>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

namespace xml_storage_test
{

namespace
{

class TXmlShooter : public TFwCustomObject
{
  FW_CLASS(TXmlShooter)

public:
  TXmlShooter() { SetName(QStringLiteral("Shooters")); }

  void Set(int id, int club, const QString &lastName)
  {
    FieldByName(u"ShooterID").SetAsInteger(id);
    FieldByName(u"ClubID").SetAsInteger(club);
    if (!lastName.isNull())
      FieldByName(u"LastName").SetAsString(lastName);
  }

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("ShooterID"), true);
    f.Add<TFwIntegerField>(QStringLiteral("ClubID"), false);
    f.Add<TFwStringField>(QStringLiteral("LastName"), false, 40);
  }
};

// A row with a field of every kind and a child relation; it counts the load
// and store hooks the storage calls.
class TXmlClub : public TFwCustomObject
{
  FW_CLASS(TXmlClub)

public:
  TXmlClub()
  {
    SetName(QStringLiteral("Clubs"));
    GetRelations().AddRelation(QStringLiteral("Members"), FwClassOf<TXmlShooter>());
  }

  TFwCustomContainer &Members() { return *GetRelations().RelationByName(u"Members")->GetContainer(); }
  TFwMemoryStreamField &Logo() { return static_cast<TFwMemoryStreamField &>(FieldByName(u"Logo")); }

  void BeforeStore() override
  {
    TFwCustomObject::BeforeStore();
    ++StoreHooks;
  }
  void AfterLoad() override
  {
    TFwCustomObject::AfterLoad();
    ++LoadHooks;
  }

  int StoreHooks = 0;
  int LoadHooks = 0;

protected:
  void DefineFields(TFwFieldList &f) override
  {
    f.Add<TFwIntegerField>(QStringLiteral("ClubID"), true);
    f.Add<TFwStringField>(QStringLiteral("Name"), false, 60);
    f.Add<TFwStringField>(QStringLiteral("City"), false, 40);
    f.Add<TFwNumberField>(QStringLiteral("Fee"), false, 8, 2);
    f.Add<TFwDateTimeField>(QStringLiteral("Founded"), false);
    f.Add<TFwBooleanField>(QStringLiteral("Active"), false, quint8(1));
    f.Add<TFwInt64Field>(QStringLiteral("Visits"), false);
    f.Add<TFwMemoryStreamField>(QStringLiteral("Logo"), false);
  }
};

// Neither a row, a container nor a collection.
class TXmlOther : public TFwCustomTransactionObject
{
public:
  TXmlOther() { SetName(QStringLiteral("Other")); }
};

class LocaleGuard
{
public:
  explicit LocaleGuard(const QLocale &locale) { QLocale::setDefault(locale); }
  ~LocaleGuard() { QLocale::setDefault(FSaved); }

private:
  QLocale FSaved;
};

const QString KDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n");

bool StoreTo(TFwXMLStorage &storage, TFwCustomTransactionObject &thing, QString &xml)
{
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  storage.SetStream(buffer);
  const bool result = storage.StoreToXML(thing);
  xml = QString::fromUtf8(buffer.data());
  return result;
}

QString Stored(TFwCustomTransactionObject &thing)
{
  TFwXMLStorage storage;
  QString xml;
  EXPECT_TRUE(StoreTo(storage, thing, xml));
  return xml;
}

bool LoadFrom(TFwXMLStorage &storage, TFwCustomTransactionObject &thing, const QString &xml)
{
  QByteArray bytes = xml.toUtf8();
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  storage.SetStream(buffer);
  return storage.LoadFromXML(thing);
}

bool Loaded(TFwCustomTransactionObject &thing, const QString &xml)
{
  TFwXMLStorage storage;
  return LoadFrom(storage, thing, xml);
}

template <class F> QString ErrorText(F &&f)
{
  try
  {
    f();
  }
  catch (const Exception &e)
  {
    return e.Message();
  }
  return QStringLiteral("<no error>");
}

void FillClub(TXmlClub &club)
{
  club.FieldByName(u"ClubID").SetAsInteger(12);
  club.FieldByName(u"Name").SetAsString(QStringLiteral("Zoë & Co <Zuid>"));
  club.FieldByName(u"Fee").SetAsFloat(2.5);
  club.FieldByName(u"Founded").SetAsDateTime(EncodeDateTime(2024, 3, 15, 14, 30, 5, 0));
  club.FieldByName(u"Active").SetAsBoolean(true);
  club.FieldByName(u"Visits").SetAsInt64(5000000000LL);
  club.Logo().GetStream().SetBytes(QByteArray("\x01\x02\x03", 3));
  club.Members().AddAs<TXmlShooter>()->Set(1, 12, QStringLiteral("Jansen"));
  club.Members().AddAs<TXmlShooter>()->Set(2, 12, QString());
}

} // namespace

TEST(XMLStorage, RowBecomesOneElementWithItsNonNullFieldsAndThenItsRelations)
{
  TXmlClub club;
  FillClub(club); // City stays null, and so does the second member's LastName
  TFwXMLStorage storage;
  storage.SetIndent(true);
  QString xml;

  ASSERT_TRUE(StoreTo(storage, club, xml));

  EXPECT_EQ(xml, KDeclaration + QStringLiteral("<Clubs>\n"
                                               " <Active>True</Active>\n"
                                               " <ClubID>12</ClubID>\n"
                                               " <Fee>2.5</Fee>\n"
                                               " <Founded>20240315T14:30:05</Founded>\n"
                                               " <Logo>AQID</Logo>\n"
                                               " <Name>Zoë &amp; Co &lt;Zuid&gt;</Name>\n"
                                               " <Visits>5000000000</Visits>\n"
                                               " <Members>\n"
                                               "  <Shooters>\n"
                                               "   <ClubID>12</ClubID>\n"
                                               "   <LastName>Jansen</LastName>\n"
                                               "   <ShooterID>1</ShooterID>\n"
                                               "  </Shooters>\n"
                                               "  <Shooters>\n"
                                               "   <ClubID>12</ClubID>\n"
                                               "   <ShooterID>2</ShooterID>\n"
                                               "  </Shooters>\n"
                                               " </Members>\n"
                                               "</Clubs>"));
  EXPECT_EQ(club.StoreHooks, 1);
}

TEST(XMLStorage, FileRoundTripGivesBackEveryValueAsAnUnmodifiedExistingRow)
{
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("club.xml"));
  TXmlClub original;
  FillClub(original);
  original.FieldByName(u"Name").SetAsString(QStringLiteral("Line\r\nbreak\tand  spaces "));
  TFwXMLStorage storage;
  storage.SetIndent(true);
  storage.SetFileName(fileName);
  ASSERT_TRUE(storage.StoreToXML(original));

  // The target had a city and five members before: the missing City element
  // leaves its city alone, the members are replaced.
  TXmlClub club;
  club.FieldByName(u"City").SetAsString(QStringLiteral("Assen"));
  for (int i = 0; i < 5; ++i)
    club.Members().AddAs<TXmlShooter>()->Set(100 + i, 1, QStringLiteral("Old"));
  TFwXMLStorage reader;
  reader.SetFileName(fileName);
  ASSERT_TRUE(reader.LoadFromXML(club));

  EXPECT_EQ(club.FieldByName(u"ClubID").GetAsInteger(), 12);
  EXPECT_EQ(club.FieldByName(u"Name").GetAsString(), QStringLiteral("Line\r\nbreak\tand  spaces "));
  EXPECT_EQ(club.FieldByName(u"City").GetAsString(), QStringLiteral("Assen"));
  EXPECT_EQ(club.FieldByName(u"Fee").GetAsFloat(), 2.5);
  EXPECT_EQ(club.FieldByName(u"Founded").GetAsDateTime(), EncodeDateTime(2024, 3, 15, 14, 30, 5, 0));
  EXPECT_TRUE(club.FieldByName(u"Active").GetAsBoolean());
  EXPECT_EQ(club.FieldByName(u"Visits").GetAsInt64(), 5000000000LL);
  EXPECT_EQ(club.Logo().GetStream().Bytes(), QByteArray("\x01\x02\x03", 3));
  EXPECT_TRUE(club.IsExisting());
  EXPECT_FALSE(club.IsModified());
  EXPECT_EQ(club.LoadHooks, 1);

  ASSERT_EQ(club.Members().GetCount(), 2);
  const auto *first = club.Members().ItemAs<TXmlShooter>(0);
  const auto *second = club.Members().ItemAs<TXmlShooter>(1);
  EXPECT_EQ(first->FieldByName(u"ShooterID").GetAsInteger(), 1);
  EXPECT_EQ(first->FieldByName(u"LastName").GetAsString(), QStringLiteral("Jansen"));
  EXPECT_EQ(second->FieldByName(u"ShooterID").GetAsInteger(), 2);
  EXPECT_TRUE(second->FieldByName(u"LastName").IsNull());
  for (const auto *member : {first, second})
  {
    EXPECT_TRUE(member->IsExisting());
    EXPECT_FALSE(member->IsModified());
  }
}

TEST(XMLStorage, NumbersUseAPointWhateverTheUserLocale)
{
  LocaleGuard german(QLocale(QLocale::German, QLocale::Germany));
  TXmlClub club;
  club.FieldByName(u"Fee").SetAsFloat(2.5);
  club.FieldByName(u"Visits").SetAsInt64(-1234567);
  const QString xml = Stored(club);
  EXPECT_TRUE(xml.contains(QStringLiteral("<Fee>2.5</Fee>"))) << xml.toStdString();
  EXPECT_TRUE(xml.contains(QStringLiteral("<Visits>-1234567</Visits>"))) << xml.toStdString();

  TXmlClub loaded;
  ASSERT_TRUE(Loaded(loaded, QStringLiteral("<Clubs><Fee>1234.125</Fee><Visits>-7</Visits></Clubs>")));
  EXPECT_EQ(loaded.FieldByName(u"Fee").GetAsFloat(), 1234.125);
  EXPECT_EQ(loaded.FieldByName(u"Visits").GetAsInt64(), -7);
}

TEST(XMLStorage, BlobsAreBase64WithPaddingAndReadBackToTheirExactLength)
{
  struct Case
  {
    QByteArray Bytes;
    const char *Text;
  };
  const Case cases[] = {
      {QByteArray("\x01", 1), "AQ=="},
      {QByteArray("\x01\x02", 2), "AQI="},
      {QByteArray("\x01\x02\x03", 3), "AQID"},
      {QByteArray("\xFF\x00\xFE\x7F", 4), "/wD+fw=="},
      {QByteArray(), ""},
  };
  for (const Case &c : cases)
  {
    SCOPED_TRACE(c.Text);
    TXmlClub club;
    club.Logo().GetStream().SetBytes(c.Bytes);
    const QString xml = Stored(club);
    const QString element = QStringLiteral("<Logo>%1</Logo>").arg(QLatin1String(c.Text));
    EXPECT_TRUE(xml.contains(element)) << xml.toStdString();

    TXmlClub loaded;
    ASSERT_TRUE(Loaded(loaded, xml));
    EXPECT_FALSE(loaded.Logo().IsNull());
    EXPECT_EQ(loaded.Logo().GetStream().Bytes(), c.Bytes);
    EXPECT_EQ(loaded.Logo().GetStream().GetPosition(), 0);
  }
  // Decoding stops at the padding or at the first character outside the alphabet.
  EXPECT_EQ(TFwXMLStorage::DecodeBase64(QStringLiteral("AQID=AQID")), QByteArray("\x01\x02\x03", 3));
  EXPECT_EQ(TFwXMLStorage::DecodeBase64(QStringLiteral("AQ ID")), QByteArray("\x01", 1));
  EXPECT_EQ(TFwXMLStorage::DecodeBase64(QStringLiteral("AQI")), QByteArray("\x01\x02", 2));
}

TEST(XMLStorage, ContainerItemsAreTakenInDocumentOrderWhateverTheirElementNames)
{
  TFwCustomContainer shooters(FwClassOf<TXmlShooter>());
  shooters.SetName(QStringLiteral("Shooters"));

  ASSERT_TRUE(Loaded(shooters, QStringLiteral("<Shooters>"
                                              "<Shooters><ShooterID>1</ShooterID></Shooters>"
                                              "<Other><ShooterID>2</ShooterID></Other>"
                                              "<shooters><SHOOTERID>3</SHOOTERID></shooters>"
                                              "</Shooters>")));

  ASSERT_EQ(shooters.GetCount(), 3);
  EXPECT_EQ(shooters.GetItem(0)->FieldByName(u"ShooterID").GetAsInteger(), 1);
  EXPECT_TRUE(shooters.GetItem(0)->IsExisting());
  // The item under another name stays a new, unloaded row.
  EXPECT_TRUE(shooters.GetItem(1)->IsNew());
  EXPECT_TRUE(shooters.GetItem(1)->FieldByName(u"ShooterID").IsNull());
  // Names compare without regard to case.
  EXPECT_EQ(shooters.GetItem(2)->FieldByName(u"ShooterID").GetAsInteger(), 3);
  EXPECT_TRUE(shooters.GetItem(2)->IsExisting());
}

TEST(XMLStorage, ClassMappingsRenameElementsAndAThingWithoutNameIsRefused)
{
  TXmlClub club;
  club.FieldByName(u"ClubID").SetAsInteger(3);
  TFwXMLStorage storage;
  QString xml;

  storage.GetClassMappings().AddForObject(club, QStringLiteral("Club"));
  ASSERT_TRUE(StoreTo(storage, club, xml));
  EXPECT_EQ(xml, KDeclaration + QStringLiteral("<Club><ClubID>3</ClubID><Members/></Club>"));

  // A later mapping of the class replaces the earlier one; the class name
  // compares without regard to case.
  storage.GetClassMappings().Add(QStringLiteral("txmlclub"), QStringLiteral("Vereniging"));
  EXPECT_EQ(storage.GetClassMappings().GetCount(), 1);
  ASSERT_TRUE(StoreTo(storage, club, xml));
  EXPECT_TRUE(xml.startsWith(KDeclaration + QStringLiteral("<Vereniging>")));

  TXmlClub loaded;
  ASSERT_TRUE(LoadFrom(storage, loaded, xml));
  EXPECT_EQ(loaded.FieldByName(u"ClubID").GetAsInteger(), 3);
  // Without the mapping the document's root element is not this row's.
  storage.GetClassMappings().Remove(QStringLiteral("TXmlClub"));
  TXmlClub refused;
  EXPECT_FALSE(LoadFrom(storage, refused, xml));
  EXPECT_TRUE(refused.IsNew());
  EXPECT_TRUE(refused.FieldByName(u"ClubID").IsNull());

  // A container without a name has no element name unless its class is mapped.
  TFwCustomContainer nameless(FwClassOf<TXmlShooter>());
  EXPECT_EQ(ErrorText([&] { StoreTo(storage, nameless, xml); }),
            QStringLiteral("Name is obligated, but not found for class TFwCustomContainer"));
  storage.GetClassMappings().Add(QStringLiteral("TFwCustomContainer"), QStringLiteral("List"));
  ASSERT_TRUE(StoreTo(storage, nameless, xml));
  EXPECT_EQ(xml, KDeclaration + QStringLiteral("<List/>"));
}

TEST(XMLStorage, CollectionMembersLoadFromTheirOwnElements)
{
  TXmlClub north, south;
  north.FieldByName(u"ClubID").SetAsInteger(1);
  south.FieldByName(u"ClubID").SetAsInteger(2);
  TFwCustomContainer shooters(FwClassOf<TXmlShooter>());
  shooters.SetName(QStringLiteral("Shooters"));
  shooters.AddAs<TXmlShooter>()->Set(7, 1, QStringLiteral("Smit"));
  TFwCustomCollection transport;
  transport.SetName(QStringLiteral("Transport"));
  transport.Add(north);
  transport.Add(shooters);
  transport.Add(south);
  const QString xml = Stored(transport);
  EXPECT_EQ(xml,
            KDeclaration + QStringLiteral("<Transport>"
                                          "<Clubs><ClubID>1</ClubID><Members/></Clubs>"
                                          "<Shooters><Shooters><ClubID>1</ClubID><LastName>Smit</LastName>"
                                          "<ShooterID>7</ShooterID></Shooters></Shooters>"
                                          "<Clubs><ClubID>2</ClubID><Members/></Clubs>"
                                          "</Transport>"));

  TXmlClub first, second;
  TFwCustomContainer loadedShooters(FwClassOf<TXmlShooter>());
  loadedShooters.SetName(QStringLiteral("Shooters"));
  TFwCustomContainer countries(FwClassOf<TXmlShooter>());
  countries.SetName(QStringLiteral("Countries"));
  TFwCustomCollection target;
  target.SetName(QStringLiteral("Transport"));
  target.Add(first);
  target.Add(countries); // not in the document
  target.Add(loadedShooters);
  target.Add(second);

  // The member without an element makes the result false; the others load.
  EXPECT_FALSE(Loaded(target, xml));
  EXPECT_EQ(first.FieldByName(u"ClubID").GetAsInteger(), 1);
  EXPECT_EQ(second.FieldByName(u"ClubID").GetAsInteger(), 2);
  ASSERT_EQ(loadedShooters.GetCount(), 1);
  EXPECT_EQ(loadedShooters.GetItem(0)->FieldByName(u"LastName").GetAsString(), QStringLiteral("Smit"));
  EXPECT_EQ(countries.GetCount(), 0);
}

TEST(XMLStorage, FailuresLeaveFilesAndRowsAsTheyWere)
{
  QTemporaryDir dir;
  const QString fileName = dir.filePath(QStringLiteral("out.xml"));
  {
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old");
  }
  TFwXMLStorage storage;
  storage.SetFileName(fileName);

  // A walk that raises writes nothing.
  TFwCustomContainer nameless(FwClassOf<TXmlShooter>());
  EXPECT_THROW(storage.StoreToXML(nameless), EFwException);
  TXmlOther other;
  EXPECT_EQ(ErrorText([&] { storage.StoreToXML(other); }),
            QStringLiteral("Unknown transaction-object TXmlOther on store"));
  QFile file(fileName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("old"));

  EXPECT_EQ(ErrorText([&] { Loaded(other, QStringLiteral("<Other/>")); }),
            QStringLiteral("Unknown transaction-object TXmlOther on load"));

  // A document that cannot be read changes nothing; entity declarations are
  // refused, as for every document from outside.
  TXmlClub club;
  club.FieldByName(u"ClubID").SetAsInteger(5);
  club.AcceptChanges();
  club.MarkExisting();
  const QString documents[] = {
      QStringLiteral("<Clubs><ClubID>6</ClubID>"),
      QStringLiteral("<!DOCTYPE Clubs [<!ENTITY x \"6\">]><Clubs><ClubID>&x;</ClubID></Clubs>"),
  };
  for (const QString &document : documents)
  {
    EXPECT_THROW(Loaded(club, document), ECvSimpleXMLParseError);
    EXPECT_EQ(club.FieldByName(u"ClubID").GetAsInteger(), 5);
    EXPECT_TRUE(club.IsExisting());
  }
  // A value the field cannot read is the field's own conversion error.
  EXPECT_THROW(Loaded(club, QStringLiteral("<Clubs><ClubID>6.5</ClubID></Clubs>")), EConvertError);
  // So is a missing file.
  storage.SetFileName(dir.filePath(QStringLiteral("missing.xml")));
  EXPECT_THROW(storage.LoadFromXML(club), Exception);
}

namespace
{
// A row that carries a variant field, which has no text form of its own.
class TXmlSetting : public TFwCustomObject
{
  FW_CLASS(TXmlSetting)

public:
  TXmlSetting() { SetName(QStringLiteral("Settings")); }

protected:
  void DefineFields(TFwFieldList &f) override { f.Add<TFwVariantField>(QStringLiteral("Value"), false); }
};
} // namespace

TEST(XMLStorage, VariantFieldsTravelAsTheirText)
{
  TXmlSetting setting;
  setting.FieldByName(u"Value").SetValue(QVariant(2.5));
  const QString xml = Stored(setting);
  EXPECT_EQ(xml, KDeclaration + QStringLiteral("<Settings><Value>2.5</Value></Settings>"));

  TXmlSetting loaded;
  ASSERT_TRUE(Loaded(loaded, xml));
  EXPECT_EQ(loaded.FieldByName(u"Value").GetValue(), QVariant(QStringLiteral("2.5")));
}

} // namespace xml_storage_test
