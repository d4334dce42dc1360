// German texts of the book exports.
const book: Record<string, string> = {
  'gen.cross.title': 'Stellungnahme zu den Beweisen',
  'gen.cross.empty': '(noch keine Stellungnahmen)',
  'gen.cross.suffix': 'Stellungnahme',
};

export default book;
