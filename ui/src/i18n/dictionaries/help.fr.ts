// French texts of the help centre and the quick guide.
const texts: Record<string, string> = {
  'app.help.guide': 'Guide rapide',
  'app.help.docs': 'Documentation',
  'help.search.ph2': 'Rechercher dans le guide des fonctions et la FAQ',
  'help.search.empty': 'Aucun résultat — essayez un autre mot-clé',
  'help.toc.title': 'Sur cette page',
  'help.toc.quick': 'Raccourcis',
  'help.grp.start': 'Premiers pas',
  'help.grp.ref': 'Référence',
  'help.entry.guide': 'Guide d’utilisation',
  'help.entry.guide.desc': 'Cinq minutes pour découvrir les notions et la méthode de travail.',
  'help.entry.docs': 'Documentation en ligne',
  'help.entry.docs.desc': 'Le manuel complet, avec des exemples, sur notre site.',
  'help.entry.contact': 'Contacter le support',
  'help.entry.contact.desc': 'Écrivez-nous ; nous répondons les jours ouvrés.',
  'help.entry.version': 'Version',
  'help.entry.version.desc': 'La version utilisée et ses nouveautés.',
  'help.action.to.player': 'Capturer',
  'help.action.to.export': 'Exporter',
  'help.sec.intro': 'Rôle du logiciel',
  'help.intro.p1':
    'Vellicor transforme les vidéos de preuve en documents lisibles par un tribunal ou un client. Vous examinez les images une à une, capturez les moments importants, les classez et les annotez, puis les assemblez en recueils de preuves DOCX ou PDF paginés.',
  'help.intro.p2':
    'Tout se passe sur votre ordinateur. Chaque affaire est un dossier de votre bibliothèque des affaires, et les vidéos originales sont seulement lues, jamais modifiées.',
  'help.intro.t1': 'Examen à l’image près',
  'help.intro.t2': 'Captures avec leur source',
  'help.intro.t3': 'Catégories et notes',
  'help.intro.t4': 'Détection des doublons',
  'help.intro.t5': 'Recueils de preuves DOCX et PDF',
  'help.intro.boundary':
    'Vellicor consigne ce que montre une vidéo et d’où provient une image ; il ne juge pas de l’authenticité ni de la recevabilité d’un enregistrement.',
  'help.intro.flow1': 'Capturer des images de vidéos, d’enregistrements en plusieurs fichiers ou d’ensembles d’images',
  'help.intro.flow2':
    'Chaque capture est enregistrée dans l’affaire avec son horodatage, son fichier source et sa miniature',
  'help.intro.flow3': 'Classer les captures par catégories et marquer les images clés',
  'help.intro.flow4': 'Annoter, légender et ajouter des notes',
  'help.intro.flow5': 'Les mettre en page en documents DOCX ou PDF paginés avec une liste des preuves',
  'help.intro.flow6': 'Les originaux restent intacts, avec leurs empreintes SHA-256 consignées',
  'help.quick.title': 'Démarrage rapide',
  'help.step1.title': 'Créer une affaire',
  'help.step1.desc':
    'Dans Affaires, choisissez Nouvelle affaire. Un dossier au nom de l’affaire est créé dans votre bibliothèque des affaires.',
  'help.step2.title': 'Ajouter un corpus',
  'help.step2.desc':
    'Dans l’espace de l’affaire, ouvrez Corpus et chapitres et ajoutez des vidéos, des enregistrements en plusieurs fichiers ou des ensembles d’images.',
  'help.step3.title': 'Capturer',
  'help.step3.desc':
    'Lisez le corpus, mettez en pause sur le moment important et appuyez sur S pour faire une capture.',
  'help.step4.title': 'Exporter',
  'help.step4.desc': 'Choisissez les captures, réglez la mise en page et générez un document de preuves DOCX ou PDF.',
  'help.sec.concept': 'Notions de base',
  'help.concept.root.n': 'Bibliothèque des affaires',
  'help.concept.root.b':
    'Le dossier qui contient toutes vos affaires. Vous le choisissez au premier démarrage et pouvez le changer dans les Paramètres.',
  'help.concept.case.n': 'Affaire',
  'help.concept.case.b':
    'Un dossier de la bibliothèque, avec sa base de données chiffrée, ses captures et ses documents.',
  'help.concept.project.n': 'Corpus',
  'help.concept.project.b':
    'Un ensemble de preuves au sein d’une affaire, par exemple une caméra ou un incident, avec ses vidéos et ses chapitres.',
  'help.concept.category.n': 'Catégorie',
  'help.concept.category.b':
    'Un libellé comme « Entrée » ou « Véhicule » qui regroupe les captures pour l’index et le document.',
  'help.concept.shot.n': 'Capture',
  'help.concept.shot.b':
    'Une image extraite d’une vidéo à un instant précis, enregistrée avec son fichier source, son horodatage et sa miniature.',
  'help.concept.trust.n': 'Justificatif de confiance',
  'help.concept.trust.b':
    'Les éléments qui rattachent une capture à sa source : nom du fichier, taille, dates et empreinte SHA-256.',
  'help.concept.chain': 'Bibliothèque des affaires → affaire → corpus → vidéos → captures → catégories → document',
  'help.sec.flow': 'Méthode de travail',
  'help.flow.1.t': 'Préparer l’affaire',
  'help.flow.1.d':
    'Créez l’affaire et complétez sa fiche sur le tableau de bord : tribunal, parties, numéro de l’affaire et montant.',
  'help.flow.2.t': 'Importer le corpus',
  'help.flow.2.d': 'Ajoutez les vidéos. Copiez-les dans l’affaire lorsque celle-ci doit être complète à elle seule.',
  'help.flow.3.t': 'Examiner et capturer',
  'help.flow.3.d': 'Parcourez les images une à une, capturez les moments clés et légendez chaque capture.',
  'help.flow.4.t': 'Classer et vérifier',
  'help.flow.4.d': 'Attribuez des catégories, recherchez les captures presque identiques et complétez les notes.',
  'help.flow.5.t': 'Exporter le document',
  'help.flow.5.d': 'Choisissez une mise en page, vérifiez les pages et générez le DOCX ou le PDF.',
  'help.sec.modules': 'Guide des fonctions',
  'help.mod.usage': 'Utilisation',
  'help.mod.note': 'Attention',
  'help.mod.cat.t': 'Catégories',
  'help.mod.cat.d':
    'Créez des catégories dans Classement / Index, puis attribuez-les aux captures avec les touches 1, 2, 3… pendant la capture ou l’examen.',
  'help.mod.cat.n':
    'Supprimer une catégorie la retire de toutes les captures ; les captures elles-mêmes sont conservées.',
  'help.mod.shot.t': 'Captures',
  'help.mod.shot.d':
    'Mettez le lecteur en pause sur l’image voulue et appuyez sur S. La capture est enregistrée avec son horodatage et son fichier source ; ajoutez une légende dans le panneau de détails.',
  'help.mod.shot.n':
    'Les captures sont stockées dans le dossier de l’affaire. Les déplacer ou les renommer à la main rompt leur lien avec l’affaire.',
  'help.mod.exp.t': 'Sortie du document',
  'help.mod.exp.d':
    'Dans Sortie du document, choisissez les captures, la grille (par exemple 3 × 2 par page), les numéros de page et la liste des preuves, puis générez un DOCX ou un PDF.',
  'help.mod.exp.n': 'Les gros documents demandent du temps ; gardez la fenêtre ouverte jusqu’à la fin de l’export.',
  'help.mod.trust.t': 'Justificatifs de confiance',
  'help.mod.trust.d':
    'À l’ajout d’une vidéo, sa taille, ses dates et son empreinte SHA-256 sont consignées ; la liste des preuves peut les imprimer à côté de chaque source.',
  'help.mod.trust.n':
    'Calculez l’empreinte d’un fichier avant de le modifier ou de le convertir : toute modification change son empreinte.',
  'help.mod.enh.t': 'Doublons et outils',
  'help.mod.enh.d':
    'L’onglet Doublons trouve les captures presque identiques. Les Outils fusionnent, repaginent et compressent des documents Word sans ouvrir d’affaire.',
  'help.mod.enh.n':
    'La détection des doublons ne compare que les images ; examinez chaque paire avant d’en supprimer une.',
  'help.faq.title': 'FAQ',
  'help.faq1.q': 'Où mes affaires sont-elles stockées ?',
  'help.faq1.a':
    'Dans le dossier de la bibliothèque des affaires indiqué dans Paramètres → Stockage. Chaque affaire y est un dossier, avec sa base de données dans « _database ».',
  'help.faq2.q': 'Comment transférer une affaire sur un autre ordinateur ?',
  'help.faq2.a':
    'Archivez-la depuis sa carte dans Affaires, avec ses vidéos pour qu’elle soit complète. Copiez l’archive, puis utilisez Importer une affaire sur l’autre ordinateur.',
  'help.faq3.q': 'Une vidéo ne se lit pas. Que faire ?',
  'help.faq3.a':
    'Les vidéos aux formats inhabituels sont d’abord converties en copie lisible. Attendez la fin de la préparation ; sur un ordinateur lent, choisissez un niveau plus bas dans Paramètres → Performances.',
  'help.faq4.q': 'Le programme modifie-t-il mes vidéos originales ?',
  'help.faq4.a':
    'Non. Les originaux sont seulement lus. Les captures, les copies lisibles et les documents sont écrits dans le dossier de l’affaire.',
  'help.faq5.q': 'Puis-je l’utiliser sans ouvrir d’affaire ?',
  'help.faq5.a':
    'Oui, les Outils fonctionnent sans affaire : fusionner, repaginer et compresser des documents Word, ou transformer un dossier d’images en document.',
  'help.faq6.q': 'Que contient un diagnostic envoyé ?',
  'help.faq6.a':
    'Seulement si vous l’autorisez, et seulement si le programme ne démarre pas : un code d’erreur et des détails sur l’environnement. Aucune donnée d’affaire n’est envoyée. Modifiable dans Paramètres → Confidentialité.',
  'help.keys.title': 'Raccourcis clavier',
  'help.key.play': 'Lecture / pause',
  'help.key.step': 'Reculer / avancer d’un pas',
  'help.key.frame': 'Image précédente / suivante',
  'help.key.shot': 'Faire une capture',
  'help.key.mode': 'Basculer entre capture unique et continue',
  'help.key.fullscreen': 'Plein écran',
  'help.key.tag': 'Attribuer la catégorie 1, 2, 3…',
  'help.contact.title': 'Nous contacter',
  'help.contact.lead':
    'Questions, problèmes ou idées : écrivez-nous en indiquant la version affichée au bas de cette page.',
  'help.contact.mail': 'Réponse sous 24 h les jours ouvrés',
  'help.ver.hint': 'Les nouvelles versions sont annoncées dans l’élément Aide de la barre latérale.',
  'help.ver.check': 'Rechercher des mises à jour',
  'guide.section.concepts': '1. Notions de base',
  'guide.concept.root.body.before': 'Toutes les affaires se trouvent dans un même dossier, par défaut ',
  'guide.concept.root.body.after': '. Vous pouvez le changer dans Paramètres → Stockage.',
  'guide.concept.dir.title': 'Dossier de l’affaire',
  'guide.concept.dir.body.before': 'Chaque affaire est un dossier avec sa base de données chiffrée dans ',
  'guide.concept.dir.body.after': ', ses captures et ses documents. Ne dispersez pas le dossier.',
  'guide.concept.case.title': 'Affaire',
  'guide.concept.case.body': 'Un dossier : sa fiche, ses notes, son corpus et ses documents.',
  'guide.concept.material.title': 'Corpus',
  'guide.concept.material.body':
    'Un ensemble de preuves d’une affaire, par exemple une caméra, avec ses vidéos et ses chapitres.',
  'guide.concept.category.title': 'Catégorie',
  'guide.concept.category.body': 'Un libellé qui regroupe les captures pour l’index et le document.',
  'guide.section.workflow': '2. Méthode de travail',
  'guide.workflow.1.text':
    'Choisissez la langue de l’interface, le format des documents et le dossier de la bibliothèque des affaires.',
  'guide.workflow.2.label': 'Affaires',
  'guide.workflow.2.text': 'Créez ou importez une affaire et complétez sa fiche sur le tableau de bord.',
  'guide.workflow.3.label': 'Espace de l’affaire',
  'guide.workflow.3.text': 'Parcourez les onglets de l’affaire :',
  'guide.workflow.3.step1': 'Ajoutez les vidéos dans Corpus et chapitres.',
  'guide.workflow.3.step2': 'Lisez et capturez dans Lecture / Capture.',
  'guide.workflow.3.step3': 'Repérez les quasi-doublons dans Doublons.',
  'guide.workflow.3.step4': 'Classez les captures dans Classement / Index.',
  'guide.workflow.3.step5': 'Générez le document dans Sortie du document.',
  'guide.workflow.4.label': 'Outils',
  'guide.workflow.4.text': 'Fusionnez, repaginez et compressez des documents Word, sans affaire.',
  'guide.section.migration': '3. Migration (nouvel ordinateur / déplacement de dossiers)',
  'guide.migration.intro':
    'Les affaires sont des dossiers ordinaires : elles se déplacent comme n’importe quel dossier.',
  'guide.migration.1': 'Archivez l’affaire, avec ses vidéos, depuis sa carte dans Affaires.',
  'guide.migration.2.before': 'Copiez l’archive sur l’autre ordinateur et utilisez ',
  'guide.migration.2.label': 'Importer une affaire',
  'guide.migration.2.after': ' dans Affaires.',
  'guide.migration.3':
    'Vous avez déplacé toute la bibliothèque ? Indiquez son nouvel emplacement dans Paramètres → Stockage.',
  'guide.section.archive': '4. Archiver ou exporter',
  'guide.archive.1.label': 'Archiver',
  'guide.archive.1.text':
    'Une copie complète du dossier de l’affaire, avec ou sans les vidéos, pour conserver ou déplacer l’affaire.',
  'guide.archive.2.label': 'Exporter',
  'guide.archive.2.text': 'Un document DOCX ou PDF composé de captures, pour le tribunal ou le client.',
  'guide.archive.3.label': 'Supprimer',
  'guide.archive.3.text':
    'Le programme ne supprime jamais une affaire lui-même : il affiche le dossier, que vous supprimez dans le gestionnaire de fichiers.',
  'guide.section.more': '5. Plus d’aide',
  'guide.more.lead': 'Le manuel complet, avec des exemples, est en ligne :',
};

export default texts;
