// Dutch texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': 'Aantekeningen kruisverhoor',
  'gen.cross.empty': '(nog geen aantekeningen voor het kruisverhoor)',
  'gen.cross.suffix': 'Kruisverhoor',
};

export default book;
